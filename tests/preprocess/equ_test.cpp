// EQU: collection into lst_EQU and substitution of whole words.
#include "preprocess/equ.h"
#include "pre_fixture.h"

namespace {

using Equ = PreTest;

// A definition leaves an empty line behind, which keeps the later lines at their numbers. Names
// match in either letter case, but COUNTER is a different word and stays.
TEST_F(Equ, NamesAreReplacedAsWholeWordsOutsideQuotes)
{
    auto lines = precompile({"COUNT EQU 10", "MOV CX, COUNT", "mov cx, count", "MOV AX, 'COUNT'", "MOV AX, COUNTER",
                             "ADD AX, COUNT+COUNT", "N\tEQU\t3", "MOV [BX+N], COUNT"});
    EXPECT_EQ(lines, (std::vector<std::string>{"", "MOV CX, 10", "mov cx, 10", "MOV AX, 'COUNT'", "MOV AX, COUNTER",
                                               "ADD AX, 10+10", "", "MOV [BX+3], 10"}));
    EXPECT_TRUE(errors().empty());
}

// An entry is the name, one space and the text. The blank before the comment stays in the text, a
// quoted semicolon does not start a comment, and a missing text still gives an entry, EMPTY with
// its space.
TEST_F(Equ, TableKeepsTheTextWithItsCommentCut)
{
    precompile({"MSG EQU 'Hi' ; greeting", "SEMI equ ';' ; a quoted semicolon", "EMPTY EQU"});
    EXPECT_EQ(st.lst_EQU, (std::vector<std::string>{"MSG 'Hi' ", "SEMI ';' ", "EMPTY "}));
}

TEST_F(Equ, TextInAngleBracketsIsTheTextAlone)
{
    precompile({"GREETING EQU <'Hello', 13, 10> ; with its line end", "ARG EQU <[BP+4]>",
                "NL TEXTEQU <13, 10>", "arg2\ttextequ\t<[BP+6]>"});
    EXPECT_EQ(st.lst_EQU,
              (std::vector<std::string>{"GREETING 'Hello', 13, 10", "ARG [BP+4]", "NL 13, 10", "arg2 [BP+6]"}));
}

// Substitution is purely textual and adds no parentheses: A becomes B+C, then C*2+C, then 3*2+3.
// In the last row the semicolons that come in through Q stay quoted, so they do not cut the line.
TEST_F(Equ, TextsNamingOtherEntriesAreExpandedInEitherOrder)
{
    struct Case {
        std::vector<std::string> source;
        std::string last;
    } cases[] = {
        {{"A EQU B", "B EQU 5", "MOV AX, A"}, "MOV AX, 5"},
        {{"B EQU 5", "A EQU B", "MOV AX, A"}, "MOV AX, 5"},
        {{"CR EQU 13", "LF EQU 10", "CRLF EQU <CR, LF>", "DB 'x', CRLF, '$'"}, "DB 'x', 13, 10, '$'"},
        {{"C EQU 3", "B EQU C*2", "A EQU B+C", "MOV AX, A"}, "MOV AX, 3*2+3"},
        {{"Q EQU ';'", "S EQU <Q, Q>", "DB S"}, "DB ';', ';'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(precompile(c.source).back(), c.last) << c.source.back();
        EXPECT_TRUE(errors().empty()) << c.source.back();
    }
}

// A text that is just the name, in either letter case, is refused at its definition, so later uses
// stay as written: MOV AX, Y. A text that merely contains the name, such as X+1, is accepted and
// fails where it is used; the error then carries that line's number and the line is blanked. The
// same holds for P and R, which lead to each other.
TEST_F(Equ, BadDefinitionsAreReportedAndBlanked)
{
    struct Case {
        std::vector<std::string> source;
        std::vector<std::string> errors;
        std::string last;
    } cases[] = {
        {{"X EQU X"}, {"(1) Recursive definition not allowed for EQU: X"}, ""},
        {{"x equ X"}, {"(1) Recursive definition not allowed for EQU: X"}, ""},
        // Without its comment the text is the name again.
        {{"Y EQU Y;self", "MOV AX, Y"}, {"(1) Recursive definition not allowed for EQU: Y;self"}, "MOV AX, Y"},
        {{"1ST EQU 5", "MOV AX, 1ST"}, {"(1) EQU cannot start with a number."}, "MOV AX, 1ST"},
        {{"X EQU X+1", "NOP", "MOV AX, X"}, {"(3) Text macro expansion exceeds maximum line length in EQU."}, ""},
        {{"Z EQU (Z)", "MOV AX, Z"}, {"(2) Text macro expansion exceeds maximum line length in EQU."}, ""},
        // Two names that lead to each other.
        {{"P EQU R", "R EQU P", "MOV AX, P"}, {"(3) Recursive definition not allowed for EQU: MOV AX, P"}, ""},
    };
    for (const auto& c : cases) {
        st.error_buffer.clear();
        auto lines = precompile(c.source);
        EXPECT_EQ(errors(), c.errors) << c.source[0];
        // The first line is the definition, which is blanked whether it was refused or accepted.
        EXPECT_EQ(lines.front(), "") << c.source[0];
        EXPECT_EQ(lines.back(), c.last) << c.source[0];
    }
}

// Replacing K by 1 keeps the length at 3 + 50000 * 2 = 100003 characters, so the error does not
// need a line that grows.
TEST_F(Equ, LongLineWithANameEndsWithTheLengthError)
{
    std::string line = "DB ";
    for (int i = 0; i < 50000; ++i) line += "K,";
    auto lines = precompile({"K EQU 1", line});
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(errors(), (std::vector<std::string>{"(2) Text macro expansion exceeds maximum line length in EQU."}));
}

}  // namespace
