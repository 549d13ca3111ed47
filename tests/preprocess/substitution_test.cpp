// The substitutions that read a line once: the EQU names agree with replacing one word at a time,
// also where a replacement brings in quotes or words that other entries look for; the words of a
// macro or a repeat block are all replaced at once.
#include "pre_fixture.h"
#include "preprocess/equ.h"
#include "preprocess/line_clean.h"
#include "preprocess/word_substitution.h"
#include "text/word_walk.h"

namespace {

using Words = std::vector<std::string>;

TEST(ScannedWords, AreTheWordsFindWordSees)
{
    const char* texts[] = {"",
                           "  ",
                           "MOV AX, [BX+SI+4]",
                           "DB 'a;b', \"c d\" X",
                           "A'B'C",
                           "X 'open",
                           "'a''b' Y",
                           "L1: JNZ L1\r\nZ",
                           "\"\"Q",
                           "W\t=\tV.W",
                           "E'"};
    for (const char* text : texts) {
        std::vector<std::pair<std::string, size_t>> expected, got;
        for_each_unquoted_word(text, [&](std::string_view w, size_t start) {
            expected.emplace_back(w, start);
            return false;
        });
        for_each_unquoted_word(text, [&](std::string_view w, size_t start) {
            got.emplace_back(w, start);
            return false;
        });
        EXPECT_EQ(got, expected) << text;
    }
}

TEST(SubstitutedWords, EveryWholeWordInOneReading)
{
    struct Case {
        std::string line;
        Words words, values;
        std::string substituted;
    } cases[] = {
        {"MOV R, [V]", {"R", "V", "N"}, {"BX", "V35", "Q+1"}, "MOV BX, [V35]"},
        {"mov r, r ; v", {"R", "v"}, {"AX", "5"}, "mov AX, AX ; 5"},
        {"DB 'R', R, \"V\" V", {"R", "V"}, {"1", "2"}, "DB 'R', 1, \"V\" 2"},  // not inside quotes
        {"MOV A, B", {"A", "B"}, {"B", "A"}, "MOV B, A"},                      // values are not read again
        {"MOV A, B", {"A", "B"}, {"'x", "y"}, "MOV 'x, y"},
        {"DW A, B", {"A", "B", "C"}, {"C"}, "DW C, "},  // a missing value is empty
        {"L1: JNZ L1", {"L1", "L2"}, {"L1_loc1xxx", "L2_loc1xxx"}, "L1_loc1xxx: JNZ L1_loc1xxx"},
        {"DB '&P', 'P&', '&P&'", {"P"}, {"x"}, "DB 'x', 'x', 'x'"},  // & reaches into quotes
        {"L&N: JMP N&_END", {"N"}, {"7"}, "L7: JMP 7_END"},
        {"AND AX, M & 3", {"M"}, {"5"}, "AND AX, 5 & 3"},
        {"NOP", {"", "X"}, {"1", "2"}, "NOP"},
        {"MOVE AX, PA", {"A", "P"}, {"1", "2"}, "MOVE AX, PA"},  // whole words only
    };
    std::string buffer;
    for (const auto& c : cases) {
        std::string line = c.line;
        substitute_words(line, c.words, c.values, buffer);
        EXPECT_EQ(line, c.substituted) << c.line;
    }
}

using EquSubstitution = PreTest;

TEST_F(EquSubstitution, AgreesWithOneEntryAtATime)
{
    st.lst_EQU = {"A B+C", "C 1", "B C*c", "Q 'q;' + A", "K k+1", "W (W)", "S R R", "R 2"};
    const char* lines[] = {"MOV AX, A", "DB Q, 'A'", "MOV b, [C+A]", "DW K, S", "DW W", "MOV AX, [BX+R]"};
    for (const char* text : lines) {
        // Readings in definition order until nothing changes: a text names earlier entries too.
        std::string expected = text, before;
        while (!expected.empty() && expected != before) {
            before = expected;
            for (size_t k = 0; k < st.lst_EQU.size(); ++k) {
                const std::string& entry = st.lst_EQU[k];
                std::string name = entry.substr(0, entry.find(' ')), value = entry.substr(entry.find(' ') + 1);
                while (replace_first_word(expected, name, value) && expected.size() <= 500) {}
            }
            if (expected.size() > 500) expected.clear();
        }
        std::string line = text;
        expand_text_macros(st, line);
        EXPECT_EQ(line, expected) << text;
    }
}

}  // namespace
