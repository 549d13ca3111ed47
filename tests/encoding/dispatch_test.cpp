/*
 * Hands single source lines to compile_instruction and checks its bool, which says whether the
 * line was taken, together with the bytes, errors and counters left in st. One st serves a whole
 * test, so the loops that use it call restart() before each line; without that, the bytes of
 * earlier lines would pile up in the comparison. The helper tests need no state, as the mnemonic
 * lookups work on text alone.
 */
#include <gtest/gtest.h>

#include "encoder_fixture.h"
#include "encoding/dispatch.h"

namespace {

using Dispatch = EncoderFixture;

// Jump targets count in two ways here: $+n is emitted as n itself, measured from the end of the
// instruction, so $-2 gives FE, while call 0 at location 0 gives 0 - 3 = -3, the bytes FD FF.
TEST_F(Dispatch, EachMnemonicReachesItsEncoder)
{
    // The bytes show which encoder took the line.
    const struct {
        const char* line;
        const char* bytes;
    } cases[] = {
        {"mov ax,bx", "8B C3"},
        {"LEA BX,[BP+SI+2]", "8D 5A 02"},
        {"dec sp", "4C"},
        {"INC AL", "FE C0"},
        {"neg ax", "F7 D8"},
        {"NOT AL", "F6 D0"},
        {"MUL BL", "F6 E3"},
        {"DIV CX", "F7 F1"},
        {"imul bx", "F7 EB"},
        {"IDIV BYTE PTR [SI]", "F6 3C"},
        {"ADC AL,1", "14 01"},
        {"add ax,5", "05 05 00"},
        {"AND AL,BL", "22 C3"},
        {"CMP AL,'A'", "3C 41"},
        {"or al,1", "0C 01"},
        {"SBB AX,AX", "1B C0"},
        {"SUB AL,1", "2C 01"},
        {"test al,80h", "A8 80"},
        {"XOR AX,AX", "33 C0"},
        {"LDS SI,[BX]", "C5 37"},
        {"les di,[bx]", "C4 3F"},
        {"INT 21h", "CD 21"},
        {"in al,dx", "EC"},
        {"OUT DX,AL", "EE"},
        {"JMP $+0", "EB 00"},
        {"call 0", "E8 FD FF"},
        {"ret", "C3"},
        {"RETN", "C3"},
        {"retf 2", "CA 02 00"},
        {"push ax", "50"},
        {"POP DS", "1F"},
        {"xchg ax,dx", "92"},
        {"shl al,1", "D0 E0"},
        {"RCR BX,CL", "D3 DB"},
        {"jz $+0", "74 00"},
        {"LOOPNE $-2", "E0 FE"},
        {"JCXZ $+1", "E3 01"},
    };
    for (const auto& c : cases) {
        restart();
        ASSERT_TRUE(compile_instruction(st, c.line)) << c.line;
        EXPECT_EQ(emitted_hex(), c.bytes) << c.line;
        EXPECT_TRUE(errors().empty()) << c.line << ": " << (errors().empty() ? "" : errors()[0]);
    }
}

// A false result must leave st untouched, since the driver goes on with the same state. Bare OR,
// INT and IN are not taken either, unlike the bare ret above.
TEST_F(Dispatch, OtherLinesGoOnToTheDriversChain)
{
    // Labels, directives, data, prefixes and no-operand mnemonics that merely begin like a
    // mnemonic of the dispatch are left to the driver.
    for (const char* line :
         {"RETRY: MOV AX,1", "MOVSB",      "INTO",          "ORG 100h",     "INCLUDE x.inc", "POPF",       "PUSHF",
          "REP MOVSB",       "LOOP1: NOP", "JMPTABLE DW 0", "OR",           "NOP",           "CALLS DB 0", "SHLX AX",
          "START PROC FAR",  "LODSB",      "INT",           "DATA SEGMENT", "XLATB",         "TEST1: NOP", "IN"}) {
        restart();
        EXPECT_FALSE(compile_instruction(st, line)) << line;
        EXPECT_EQ(st.output_count, 0) << line;
        EXPECT_TRUE(errors().empty()) << line;
    }
}

// The result tells that the line was claimed, not that it assembled: BX does not fit AL, and the
// refusal shows only in st.
TEST_F(Dispatch, ARefusedLineIsStillTaken)
{
    EXPECT_TRUE(compile_instruction(st, "MOV AL,BX"));
    EXPECT_FALSE(st.compiling);
    EXPECT_EQ(st.output_count, 0);
}

TEST(DispatchHelpers, ShiftMnemonicNeedsATrailingBlank)
{
    EXPECT_EQ(shift_mnemonic_of("SHL", "SHL "), "SHL");
    EXPECT_EQ(shift_mnemonic_of("RCR", "RCR "), "RCR");
    EXPECT_EQ(shift_mnemonic_of("SAL", "SAL,"), "");
    EXPECT_EQ(shift_mnemonic_of("SHX", "SHX "), "");
    EXPECT_EQ(shift_mnemonic_of("SHL", "SHL"), "");
}

// 255 means no conditional jump, JMP included. The whole first word counts, so JZZ fails although
// it begins with JZ.
TEST(DispatchHelpers, JumpOpcodeOfTheFirstWord)
{
    const struct {
        const char* line;
        int opcode;
    } cases[] = {
        {"JA X", 0x77}, {"jnbe x", 0x77}, {"JCXZ L", 0xE3}, {"LOOPZ L", 0xE1}, {"LOOPNZ L", 0xE0},  {"JPO L", 0x7B},
        {"JZ", 0x74},   {"JMP L", 255},   {"JZZ L", 255},   {"", 255},         {"LOOP1: NOP", 255},
    };
    for (const auto& c : cases) EXPECT_EQ(jump_opcode_of(c.line), c.opcode) << c.line;
}

TEST_F(Dispatch, MalformedLinesNeverCrash)
{
    std::string binary = "MOV ";
    // The counter is an int so that it can reach 256 and end the loop; NUL is left out.
    for (int c = 1; c < 256; ++c) binary += char(c);
    const std::string long_operand(100000, '[');
    const std::vector<std::string> lines = {
        "MOV ,",
        "MOV ,,,,",
        "MOV [,]",
        "LEA ,",
        "XCHG ,",
        "JMP ::",
        "JMP :X",
        "CALL :X",
        "CALL ::",
        "CALL X:",
        "IN ,",
        "OUT ,",
        "PUSH ,",
        "POP []",
        "RET ,",
        "RETF '",
        "INT '",
        "JZ $",
        "JZ $$",
        "LOOP :",
        "JMP $+",
        "MOV AX,'",
        "MOV AL,\"",
        "OUT 1:2,AL",
        binary,
        "JMP " + long_operand,
        "MOV AX," + long_operand,
        "CALL " + std::string(5000, ':'),
        "PUSH " + std::string(3000, '-') + "1",
    };
    for (const auto& line : lines) {
        restart();
        EXPECT_TRUE(compile_instruction(st, line)) << line.substr(0, 40);
        // Both counters start at 0, so they must agree whether the line emitted bytes or was
        // refused.
        EXPECT_EQ(st.location_counter, st.output_count) << line.substr(0, 40);
    }
}

}  // namespace
