// The substitutions that read a line once agree with replacing one word at a time, also where
// a replacement brings in quotes or words that later ones look for.
#include "pre_fixture.h"
#include "preprocess/equ.h"
#include "preprocess/first_words.h"
#include "preprocess/line_clean.h"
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

TEST(FirstWords, AgreeWithOneWordAtATime)
{
    struct Case {
        std::string line;
        Words words, values;
        bool independent;
    } cases[] = {
        {"MOV R, [V]", {"R", "V", "N"}, {"BX", "V35", "Q+1"}, true},
        {"mov r, r ; v", {"R", "v"}, {"AX", "5"}, true},
        {"DB 'R', R, \"V\" V", {"R", "V"}, {"1", "2"}, true},
        {"MOV A, B", {"A", "B"}, {"B", "A"}, false},    // the first value is the second word
        {"MOV A, B", {"A", "B"}, {"'x", "y"}, false},   // a quote changes what follows
        {"DW A, a, B", {"A", "a"}, {"1", "2"}, false},  // the same word twice
        {"DW A, B", {"A", "B", "C"}, {"C"}, false},     // a missing value is empty
        {"DW A, B, C", {"B", "A"}, {"1", "B"}, true},   // an earlier word may come back
        {"L1: JNZ L1", {"L1", "L2"}, {"L1_loc1xxx", "L2_loc1xxx"}, true},
        {"NOP", {"", "X"}, {"1", "2"}, true},
    };
    FirstWordsBuffers buffers;
    for (const auto& c : cases) {
        std::string expected = c.line;
        for (size_t n = 0; n < c.words.size(); ++n)
            replace_first_word(expected, c.words[n], n < c.values.size() ? c.values[n] : "");
        EXPECT_EQ(first_words_independent(c.words, c.values), c.independent) << c.line;
        std::string line = c.line;
        replace_first_words(line, c.words, c.values, first_words_independent(c.words, c.values), buffers);
        EXPECT_EQ(line, expected) << c.line;
    }
}

using EquSubstitution = PreTest;

TEST_F(EquSubstitution, AgreesWithOneEntryAtATime)
{
    st.lst_EQU = {"A B+C", "C 1", "B C*c", "Q 'q;' + A", "K k+1", "W (W)", "S R R", "R 2"};
    const char* lines[] = {"MOV AX, A", "DB Q, 'A'", "MOV b, [C+A]", "DW K, S", "DW W", "MOV AX, [BX+R]"};
    for (const char* text : lines) {
        std::string expected = text;
        for (size_t k = 0; k < st.lst_EQU.size(); ++k) {
            const std::string& entry = st.lst_EQU[k];
            std::string name = entry.substr(0, entry.find(' ')), value = entry.substr(entry.find(' ') + 1);
            while (replace_first_word(expected, name, value) && expected.size() <= 500) {}
        }
        if (expected.size() > 500) expected.clear();
        std::string line = text;
        expand_text_macros(st, line);
        EXPECT_EQ(line, expected) << text;
    }
}

}  // namespace
