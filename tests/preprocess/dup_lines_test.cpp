/*
 * Feeds small programs holding DUP data lines through the assembler helper and compares the
 * resulting image as hex text. Each row gives source lines and expected bytes, and one
 * parameterised body runs them, so a new case needs just a new row.
 */
#include <gtest/gtest.h>

#include "support/assemble.h"

namespace {

struct DupCase {
    std::vector<std::string> lines;
    const char* bytes;
};

class DupLines : public ::testing::TestWithParam<DupCase> {};

TEST_P(DupLines, ExpandWhereverTheDataKeywordStands)
{
    auto a = assemble_lines(GetParam().lines);
    // Stops the row here on an error, so the bytes are not compared; errors[0] is read just when
    // the list is non-empty.
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    EXPECT_EQ(hex_bytes(a->bytes), GetParam().bytes);
}

// Words are stored low byte first: MW 2, 1234h turns its body into T DW 2 DUP(1234h), giving 34 12
// 34 12.
INSTANTIATE_TEST_SUITE_P(Cases, DupLines,
                         ::testing::Values(
                             // A name holding the keyword's letters keeps its keyword.
                             DupCase{{"MYDB DB 3 DUP(1)"}, "01 01 01"}, DupCase{{"ADB DB 2 DUP(5), 6"}, "05 05 06"},
                             DupCase{{"DWX DW 2 DUP(3)"}, "03 00 03 00"},
                             DupCase{{"XDW DW 1 DUP(7)", "MYDBX DB 2 DUP(9)"}, "07 00 09 09"},
                             DupCase{{"DB 2 DUP(4)"}, "04 04"},
                             // In a macro body the arguments are substituted first.
                             DupCase{{"MD MACRO N", "DB N DUP(7)", "ENDM", "MD 3"}, "07 07 07"},
                             DupCase{{"MW MACRO N, V", "T DW N DUP(V)", "ENDM", "MW 2, 1234h"}, "34 12 34 12"},
                             DupCase{{"MD MACRO N, V", "DB N DUP(V)", "ENDM", "MD 2, 8", "MD 1, 9"}, "08 08 09"},
                             DupCase{{"MI MACRO", "LOCAL X", "X DB 2 DUP('ab')", "ENDM", "MI"}, "61 62 61 62"}));

}  // namespace
