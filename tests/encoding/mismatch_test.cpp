/*
 * Pins down which message explain_operand_mismatch puts in the error list for a pair of operands
 * that do not go together. One test runs a table of pairs, restarting the fixture before each, and
 * compares the whole error list, so a second message fails just as a wrong one does. The other
 * test checks that the text goes through the translations.
 */
#include <gtest/gtest.h>

#include "encoding/encoder_fixture.h"
#include "encoding/mismatch.h"

namespace {

TEST_F(EncoderFixture, MismatchExplainedByTheFirstRuleThatHolds)
{
    define("TOTAL", 0x0102, 2);
    define("BYTES", 0x0200, 1);
    const std::string over = "Operands do not match: ";
    // Some pairs break more than one rule, and the expected text shows which rule wins: TOTAL and
    // BYTES differ in size (2 and 1), yet the pair is reported as two memory locations.
    struct Case {
        const char* a;
        const char* b;
        std::string message;  // "" when no rule holds
    } cases[] = {
        {"AL", "BX", over + "8 bit and 16 bit Register "},
        {"AX", "bl", over + "16 bit and 8 bit Register "},
        {"AX", "BYTES", over + "16 bit Register and 8 bit Effective Address "},
        {"BYTES", "CX", over + "8 bit Effective Address and 16 bit Register "},
        {"AL", "TOTAL", over + "8 bit Register and 16 bit Effective Address (add 'b.' before EA) "},
        {"TOTAL", "AH", over + "16 bit Effective Address and 8 bit Register (add 'b.' before EA) "},
        {"AL", "300", over + "Second operand is over 8 bits! "},
        {"BYTES", "1000", over + "Second operand is over 8 bits! "},
        {"DS", "5", "Cannot use Segment Register with an Immediate Value "},
        {"ES", "DS", "Segment Registers cannot go together! "},
        {"cs", "AX", "CS cannot be modified directly (use far JMP or CALL) "},
        {"IP", "AX", "IP cannot be modified directly (use JMP or CALL) "},
        {"AX", "ip", "Cannot get value of IP register (use POP after CALL) "},
        {"AX", "SS", "Wrong use of Segment Register "},
        {"5", "AX", "First operand cannot be an Immediate Value "},
        {"[BX]", "[SI]", "Cannot operate between 2 memory locations! "},
        {"TOTAL", "BYTES", "Cannot operate between 2 memory locations! "},
        {"UNKNOWN1", "AX", "First operand is undefined variable(?) "},
        {"AX", "UNDEFINED_NAME", "Second operand is undefined variable(?), no zero before hex number(?) "},
        {"AX", "FFh", "Second operand is undefined variable(?), no zero before hex number(?) "},
        // A register-indirect first operand is defined; the undefined one is the second.
        {"[BX]", "UNDEFINED_NAME", "Second operand is undefined variable(?), no zero before hex number(?) "},
        {"AX", "5", ""},
    };
    for (const auto& c : cases) {
        restart();
        explain_operand_mismatch(st, c.a, c.b);
        if (c.message.empty()) EXPECT_TRUE(errors().empty()) << c.a << "," << c.b;
        else EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.a << "," << c.b;
        // Explaining a mismatch adds a message but must leave st.compiling set.
        EXPECT_TRUE(st.compiling);
    }
}

TEST_F(EncoderFixture, MismatchMessagesAreTranslated)
{
    // The message is translated in two parts, the lead and the detail. The keys have no trailing
    // space, although the joined message has a space after each part.
    translate("Operands do not match:", "Operanden passen nicht:");
    translate("8 bit and 16 bit Register", "8-Bit- und 16-Bit-Register");
    explain_operand_mismatch(st, "AL", "BX");
    EXPECT_EQ(errors(), std::vector<std::string>{"Operanden passen nicht: 8-Bit- und 16-Bit-Register "});
}

}  // namespace
