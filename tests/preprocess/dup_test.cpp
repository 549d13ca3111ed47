// replace_DUP on its own: one DUP group per call.
#include "preprocess/dup.h"
#include "pre_fixture.h"

namespace {

struct DupCase {
    const char* text;
    const char* result;
    const char* error;  // "" when none
};

const DupCase kDupCases[] = {
    {"3 DUP(0)", "0,0,0", ""},
    {"3 DUP (0)", "0,0,0", ""},
    {"1, 2, 2 DUP(7)", "1, 2,7,7", ""},
    {"2 DUP('AB')", "'AB','AB'", ""},
    {"2 DUP(1,2)", "1,2,1,2", ""},
    {"2 DUP(')')", "')',')'", ""},
    {"2 DUP(3 DUP(1))", "3 DUP(1),3 DUP(1)", ""},
    {"2 dup(1), 5", "1,1, 5", ""},
    {"1+1 DUP(9)", "9,9", ""},
    {"0 DUP(5)", "", ""},
    {"-2 DUP(5)", "", ""},
    {"4 DUP(?)", "?,?,?,?", ""},
    {"5 DUP 0", "", "(1) DUP syntax error!"},
    {"5 DUP('AB", "", "(1) Unterminated string/dup! in replace_DUP(): 5 DUP('AB"},
    {"5 DUP(1", "", "(1) Unterminated DUP!"},
    {"FOO DUP(1)", "", "(1) DUP Cannot be evaluated (value maybe too big)! FOO"},
    {"1, 99999 DUP(1)", "", "(1) DUP Cannot be evaluated (value maybe too big)! 99999"},
};

using Dup = PreTest;

TEST_F(Dup, ReplacesTheFirstGroup)
{
    load({"X DB"});
    for (const auto& c : kDupCases) {
        st.error_buffer.clear();
        st.current_line = 0;
        EXPECT_EQ(replace_DUP(st, c.text), c.result) << c.text;
        std::vector<std::string> expected;
        if (*c.error) expected.push_back(c.error);
        EXPECT_EQ(errors(), expected) << c.text;
    }
}

TEST_F(Dup, StopsCopyingPastTheLineLimit)
{
    load({"X DB"});
    std::string r = replace_DUP(st, "32767 DUP('" + std::string(1000, 'x') + "')");
    EXPECT_GT(r.size(), kMaxDataLine);
    EXPECT_LT(r.size(), 3 * kMaxDataLine);
}

}  // namespace
