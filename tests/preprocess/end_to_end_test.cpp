// The preprocessor inside a whole compilation: what the user sees in bytes and error lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/assemble.h"

namespace {

using Lines = std::vector<std::string>;

// B9 03 00 is MOV CX, 3 with COUNT replaced, 50 is PUSH AX from the macro, and 01 01 is the DUP
// data. The label before the macro call and the one-line COMMENT add no bytes.
TEST(PreprocessEndToEnd, MacrosEquAndDupAssemble)
{
    auto a =
        assemble_lines({"#MAKE_COM#", "ORG 100h", "COUNT EQU 3", "PUSHR MACRO R", "  PUSH R", "ENDM",
                        "  MOV CX, COUNT ; count", "AGAIN: PUSHR AX", "COMMENT * not code *", "X DB 2 DUP(1)", "END"});
    EXPECT_TRUE(a->errors.empty()) << a->errors.front();
    EXPECT_EQ(hex_bytes(a->bytes), "B9 03 00 50 01 01");
}

// E2 FE is a LOOP with displacement -2, back to its own first byte. If the second expansion jumped
// to the first one's label, its displacement would be -4 and the bytes E2 FC.
TEST(PreprocessEndToEnd, LocalLabelsOfTwoExpansionsDoNotCollide)
{
    auto a =
        assemble_lines({"#MAKE_COM#", "ORG 100h", "SPIN MACRO", "LOCAL L", "L:", "LOOP L", "ENDM", "SPIN", "SPIN"});
    EXPECT_TRUE(a->errors.empty()) << a->errors.front();
    EXPECT_EQ(hex_bytes(a->bytes), "E2 FE E2 FE");
}

TEST(PreprocessEndToEnd, ErrorsInABodyAreShownAtTheCallLine)
{
    auto a = assemble_lines({"BAD MACRO", "NOP", "FOO BAR", "ENDM", "NOP", "BAD", "FOO2"});
    EXPECT_EQ(a->errors, (Lines{"(6) Illegal instruction: FOO BAR or wrong parameters.",
                                "(7) Illegal instruction: FOO2 or wrong parameters."}));
}

TEST(PreprocessEndToEnd, SelfCallingMacroEndsAtTheRepetitionLimit)
{
    auto a = assemble_lines({"R MACRO", "NOP", "R", "ENDM", "R"});
    ASSERT_EQ(a->errors.size(), 1u);
    EXPECT_NE(a->errors[0].find("Recursive MACRO definition is over 500"), std::string::npos);
    EXPECT_FALSE(a->st->compiling);
}

// The three NOPs would assemble by themselves, so the empty image shows that no code was emitted.
TEST(PreprocessEndToEnd, ScanErrorsStopBeforeThePasses)
{
    auto a = assemble_lines({"#MAKE_COM#", "NOP", "NOP", "NOP", "#MAKE_EXE#"});
    EXPECT_EQ(a->errors, (Lines{"(1) First Output type directive", "(5) Output type is set here again!"}));
    EXPECT_TRUE(a->bytes.empty());
}

TEST(PreprocessEndToEnd, IncludedLinesMapToTheIncludeLine)
{
    auto old = std::filesystem::current_path();
    // The quoted include is found through the current folder, which is put back before the
    // assertions because a failing ASSERT leaves the function at once.
    std::filesystem::current_path(std::string(TARNWICK_FIXTURES) + "/preprocess/includes");
    auto a = assemble_lines({"NOP", "INCLUDE 'nested.inc'", "BOGUS", "INCLUDE missing.inc"});
    std::filesystem::current_path(old);
    ASSERT_EQ(a->errors.size(), 1u);
    // The number is still 4 although nested.inc has put its own lines in before it. BOGUS brings
    // no error, since the failed include ends the run first.
    EXPECT_EQ(a->errors[0], "(4) File not found: Inc/missing.inc");
}

}  // namespace
