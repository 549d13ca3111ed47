// DUP groups as the precompile sees them: their parts, and the syntax it checks (the passes
// emit their bytes, tests/output/data_definitions_test.cpp).
#include "preprocess/dup.h"

#include "pre_fixture.h"
#include "preprocess/data_directives.h"

namespace {

// How much is filled depends on the syntax: None leaves count and items empty, a group whose
// parenthesis is absent or never closed keeps its count alone, and TextAfter keeps both.
struct PartsCase {
    const char* item;
    DupSyntax syntax;
    const char* count;
    const char* items;
};

// Parentheses are matched by depth and those in quotes do not count. In 5 DUP((1) the one closing
// parenthesis ends the inner pair, so the group stays open and is Unterminated, while 2 DUP(')')
// closes properly with ')' as its item.
const PartsCase kPartsCases[] = {
    {"3 DUP(0)", DupSyntax::Group, "3", "0"},
    {"3 dup (0)", DupSyntax::Group, "3", "0"},
    {"510-($-start) DUP(0)", DupSyntax::Group, "510-($-start)", "0"},
    {"2 DUP(3 DUP(1,2),0)", DupSyntax::Group, "2", "3 DUP(1,2),0"},
    {"2 DUP(')')", DupSyntax::Group, "2", "')'"},
    {"(1+1) DUP ('a,b', \"(\")", DupSyntax::Group, "(1+1)", "'a,b', \"(\""},
    {"5", DupSyntax::None, "", ""},
    {"'x DUP(1)'", DupSyntax::None, "", ""},
    {"DUPES", DupSyntax::None, "", ""},
    {"5 DUPLICATE", DupSyntax::None, "", ""},
    {"5 DUP 0", DupSyntax::NoParenthesis, "5", ""},
    {"5 DUP", DupSyntax::NoParenthesis, "5", ""},
    {"5 DUP('AB", DupSyntax::UnterminatedString, "5", ""},
    {"5 DUP(1", DupSyntax::Unterminated, "5", ""},
    {"5 DUP((1)", DupSyntax::Unterminated, "5", ""},
    {"2 DUP(1) 3", DupSyntax::TextAfter, "2", "1"},
};

TEST(DupParts, CountItemsAndSyntax)
{
    for (const PartsCase& c : kPartsCases) {
        const DupGroup g = parse_dup(c.item);
        EXPECT_EQ(g.syntax, c.syntax) << c.item;
        EXPECT_EQ(g.count, c.count) << c.item;
        EXPECT_EQ(g.items, c.items) << c.item;
    }
}

struct CheckCase {
    const char* line;
    const char* error;  // "" when none
};

// A group inside another is checked too: 2 DUP(3 DUP 4) is well formed outside and fails for its
// inner part. DUP within a quoted string is plain text and raises nothing.
const CheckCase kCheckCases[] = {
    {"X DB 3 DUP(0)", ""},
    {"db 2 dup(3 dup(1)), 4", ""},
    {"W DW 1, 2 DUP(?)", ""},
    {"D DD 2 DUP(x, 3 DUP(y))", ""},
    {"B BYTE 100h DUP('$')", ""},
    {"X DB 'DUP 5', 1", ""},
    {"X DB 5 DUP 0", "(1) DUP syntax error!"},
    {"X DB 1, 2 DUP(3 DUP 4)", "(1) DUP syntax error!"},
    {"X DB 2 DUP(1) 3", "(1) DUP syntax error!"},
    {"X DB 5 DUP('AB", "(1) Unterminated string/dup! in replace_DUP(): 5 DUP('AB"},
    {"Y DB 5 DUP(1", "(1) Unterminated DUP!"},
};

using DupCheck = PreTest;

TEST_F(DupCheck, ReportsTheFirstMalformedGroup)
{
    // The tested line is passed to the check directly; index 0 is what appears as (1) in the
    // messages.
    load({"X DB"});
    for (const CheckCase& c : kCheckCases) {
        // Errors would otherwise pile up from row to row, and the comparison below expects this
        // row's alone.
        st.error_buffer.clear();
        const std::string line = c.line;
        const DataDirective d = data_line_directive(line);
        ASSERT_TRUE(d) << c.line;
        // The check returns true exactly for rows whose error text is empty.
        EXPECT_EQ(check_dup_syntax(st, line, d, 0), !*c.error) << c.line;
        std::vector<std::string> expected;
        if (*c.error) expected.push_back(c.error);
        EXPECT_EQ(errors(), expected) << c.line;
    }
}

}  // namespace
