/*
 * Assembles small programs and compares the bytes of the line under test with what an independent
 * decoder makes of them, or compares the error text. FormCase rows feed the parameterised suites,
 * and those suites share check, which assembles the line in a fixed frame and then follows either
 * the error branch or the decoding branch. Two further tests build programs of their own, because
 * they need named constants or a distant label.
 */
#include <gtest/gtest.h>

#include "support/assemble.h"
#include "support/ndisasm.h"

namespace {

// The line under test sits at 100h; L (a NOP) and a RET follow it, then BV1, WV1 and P: their
// offsets move with the length of the line. The expected text comes from the independent decoder over the line's own
// bytes (decoded from offset 0), or is the start of the error the line gets.
struct FormCase {
    const char* line;
    const char* decoded;
    const char* error;
};

std::unique_ptr<Assembly> assemble_case(const std::string& line)
{
    return assemble_lines({"ORG 100h", line, "L: NOP", "RET", "BV1 DB 1", "WV1 DW 2", "P PROC", "RET", "P ENDP"});
}

void check(const FormCase& c)
{
    auto a = assemble_case(c.line);
    if (*c.error) {
        ASSERT_FALSE(a->errors.empty()) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the message is left open.
        EXPECT_EQ(a->errors[0].rfind("(2) " + std::string(c.error), 0), 0u) << c.line << ": " << a->errors[0];
        return;
    }
    ASSERT_TRUE(a->errors.empty()) << c.line << ": " << a->errors[0];
    EXPECT_EQ(ndisasm_text(bytes_of_line(*a, 2)), c.decoded) << c.line;
}

class SegmentOverrideAndSize : public ::testing::TestWithParam<FormCase> {};
// The override may stand before or after the size prefix. INC ES:BYTE PTR BV1 and INC BYTE PTR
// ES:BV1 both take 5 bytes, which puts BV1 at 107h in both.
TEST_P(SegmentOverrideAndSize, EveryOrderEncodesTheSameInstruction)
{
    check(GetParam());
}
// The last row decodes as "byte +0x5" although the operand is a word: 5 fits a signed byte, so the
// short sign-extended immediate is used.
INSTANTIATE_TEST_SUITE_P(Forms, SegmentOverrideAndSize,
                         ::testing::Values(FormCase{"INC ES:BYTE PTR BV1", "inc byte [es:0x107]", ""},
                                           FormCase{"INC BYTE PTR ES:BV1", "inc byte [es:0x107]", ""},
                                           FormCase{"MOV ES:WORD PTR WV1, AX", "mov [es:0x107],ax", ""},
                                           FormCase{"MOV WORD PTR ES:WV1, AX", "mov [es:0x107],ax", ""},
                                           FormCase{"MOV ES:BYTE PTR [BX], 1", "mov byte [es:bx],0x1", ""},
                                           FormCase{"MOV BYTE PTR ES:[BX], 1", "mov byte [es:bx],0x1", ""},
                                           FormCase{"INC ES: BYTE PTR [BX]", "inc byte [es:bx]", ""},
                                           FormCase{"INC ES:B.[BX]", "inc byte [es:bx]", ""},
                                           FormCase{"MOV AL, CS:BYTE PTR [BX+2]", "mov al,[cs:bx+0x2]", ""},
                                           FormCase{"ADD SS:WORD PTR [SI], 5", "add word [ss:si],byte +0x5", ""}));

class DataSegmentOverride : public ::testing::TestWithParam<FormCase> {};
// Addresses based on BP default to SS, so DS: needs its prefix byte there. With BX, SI or a plain
// variable the default is DS and the byte is left out.
TEST_P(DataSegmentOverride, IsWrittenOnlyWhereTheDefaultIsTheStack)
{
    check(GetParam());
}
// The prefix also shows in the addresses: with it MOV AX, DS:WV1[BP] is 5 bytes long and WV1 lands
// at 108h, while MOV AX, DS:WV1 takes 3 bytes and finds it at 106h.
INSTANTIATE_TEST_SUITE_P(Forms, DataSegmentOverride,
                         ::testing::Values(FormCase{"MOV AX, DS:[BP+2]", "mov ax,[ds:bp+0x2]", ""},
                                           FormCase{"MOV AX, DS:[BP]", "mov ax,[ds:bp+0x0]", ""},
                                           FormCase{"MOV DS:[BP+SI], AL", "mov [ds:bp+si],al", ""},
                                           FormCase{"INC WORD PTR DS:[BP+DI+4]", "inc word [ds:bp+di+0x4]", ""},
                                           FormCase{"MOV AX, DS:WV1[BP]", "mov ax,[ds:bp+0x108]", ""},
                                           FormCase{"DS: MOV AX, [BP]", "mov ax,[ds:bp+0x0]", ""},
                                           FormCase{"MOV AX, DS:[BX]", "mov ax,[bx]", ""},
                                           FormCase{"MOV AX, DS:[BX+SI]", "mov ax,[bx+si]", ""},
                                           FormCase{"MOV AX, DS:WV1", "mov ax,[0x106]", ""}));

class ImpossibleAddress : public ::testing::TestWithParam<FormCase> {};
// An 8086 address has at most one base (BX or BP) and one index (SI or DI), so two of a kind or
// three registers are refused. The message quotes the operand as written, size prefix included.
TEST_P(ImpossibleAddress, IsAnErrorNamingIt)
{
    check(GetParam());
}
// SP and AL are not address registers at all, and they get the general "Wrong parameters" message
// instead. The last three rows are valid neighbours of the refused forms.
INSTANTIATE_TEST_SUITE_P(Forms, ImpossibleAddress,
                         ::testing::Values(FormCase{"MOV AX, [SI+DI]", "", "Not an 8086 address: [SI+DI]"},
                                           FormCase{"MOV AX, [BX+BP]", "", "Not an 8086 address: [BX+BP]"},
                                           FormCase{"MOV [BX+BX], AX", "", "Not an 8086 address: [BX+BX]"},
                                           FormCase{"MOV AX, [BX+SI+DI]", "", "Not an 8086 address: [BX+SI+DI]"},
                                           FormCase{"LEA AX, [SI][DI]", "", "Not an 8086 address: [SI][DI]"},
                                           FormCase{"INC BYTE PTR [BP+BP]", "",
                                                    "Not an 8086 address: BYTE PTR [BP+BP]"},
                                           FormCase{"MOV AX, [SP]", "", "Wrong parameters"},
                                           FormCase{"MOV AX, [BX+AL]", "", "Wrong parameters"},
                                           FormCase{"MOV AX, [SI*2]", "", "Not an 8086 address: [SI*2]"},
                                           FormCase{"MOV AX, [BX][SI]", "mov ax,[bx+si]", ""},
                                           FormCase{"MOV AX, [BP+DI+2]", "mov ax,[bp+di+0x2]", ""},
                                           FormCase{"MOV AX, WV1[SI]", "mov ax,[si+0x107]", ""}));

// A product of constants inside the brackets is part of the displacement; a register in a
// product is a scale, which the 8086 lacks.
class ConstantProduct : public ::testing::TestWithParam<FormCase> {};
TEST_P(ConstantProduct, IsADisplacement)
{
    check(GetParam());
}
// The products are folded before the displacement is chosen: 100b*11b is 4*3 = 0Ch, and 0Ah*10h is
// 0A0h. A register inside a multiplied parenthesis, as in (SI+1)*2, is refused like a direct
// scale.
INSTANTIATE_TEST_SUITE_P(
    Forms, ConstantProduct,
    ::testing::Values(FormCase{"MOV AX, [BX+2*4]", "mov ax,[bx+0x8]", ""},
                      FormCase{"MOV AL, [SI+3*5]", "mov al,[si+0xf]", ""},
                      FormCase{"MOV AX, [BX+SI+4*2+1]", "mov ax,[bx+si+0x9]", ""},
                      FormCase{"mov ax, [bx-2*4]", "mov ax,[bx-0x8]", ""},
                      FormCase{"MOV [DI+10*10], AX", "mov [di+0x64],ax", ""},
                      FormCase{"MOV AX, [BP+2*(3+1)]", "mov ax,[bp+0x8]", ""},
                      FormCase{"MOV AX, [2*4+BX]", "mov ax,[bx+0x8]", ""},
                      FormCase{"MOV AX, [BX][SI+2*2]", "mov ax,[bx+si+0x4]", ""},
                      FormCase{"INC BYTE PTR [BX+0Ah*10h]", "inc byte [bx+0xa0]", ""},
                      FormCase{"LEA SI, [BX+100b*11b]", "lea si,[bx+0xc]", ""},
                      FormCase{"MOV AX, [BX+SI*2]", "", "Not an 8086 address: [BX+SI*2]"},
                      FormCase{"MOV AX, [2*SI]", "", "Not an 8086 address: [2*SI]"},
                      FormCase{"MOV AX, [BX+(SI+1)*2]", "", "Not an 8086 address: [BX+(SI+1)*2]"},
                      FormCase{"MOV AX, [BX*2+4]", "", "Not an 8086 address: [BX*2+4]"}));

TEST(ConstantProduct, NamedConstantsMultiplyInsideBrackets)
{
    // Constant names match whatever their case: cols is defined in lower case and used as COLS.
    auto a = assemble_lines(
        {"ORG 100h", "ROWLEN EQU 10", "cols equ 4", "MOV AX, [SI+ROWLEN*3]", "MOV AL, table[BX+ROWLEN*2+COLS]",
         "RET", "table DB 100 DUP(0)"});
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    // The first 7 bytes are the two MOVs, 3 and 4 bytes long. RET follows at 107h, so table starts
    // at 108h, and 108h + 10*2 + 4 is 120h.
    EXPECT_EQ(ndisasm_text(std::vector<uint8_t>(a->bytes.begin(), a->bytes.begin() + 7)),
              "mov ax,[si+0x1e]; mov al,[bx+0x120]");
}

// L is at 104h for a 4-byte line, 103h for a 3-byte one, 102h for a 2-byte one.
class JumpTarget : public ::testing::TestWithParam<FormCase> {};
TEST_P(JumpTarget, IsTheLabelOrAnError)
{
    check(GetParam());
}
// Targets are offsets from the start of the line, because decoding begins at 0. After a 2-byte
// jump P is at 7, so P+1 gives 8. In JMP SHORT $+5 the count runs from the end of the jump, 2 + 5
// = 7. Adding a variable such as BV1 to a label is refused, and conditional jumps take SHORT but
// not NEAR PTR.
INSTANTIATE_TEST_SUITE_P(
    Forms, JumpTarget,
    ::testing::Values(FormCase{"JMP SHORT L", "jmp short 0x2", ""}, FormCase{"JMP NEAR PTR L", "jmp 0x3", ""},
                      FormCase{"JMP NEAR L", "jmp 0x3", ""}, FormCase{"JMP L+2", "jmp short 0x4", ""},
                      FormCase{"JMP L - 1", "jmp short 0x1", ""}, FormCase{"JMP P+1", "jmp short 0x8", ""},
                      FormCase{"JMP SHORT $+5", "jmp short 0x7", ""}, FormCase{"JMP NEAR PTR [BX]", "jmp [bx]", ""},
                      FormCase{"CALL L+2", "call 0x5", ""}, FormCase{"CALL NEAR PTR L", "call 0x3", ""},
                      FormCase{"JZ L+2", "jz 0x4", ""}, FormCase{"JNC SHORT L", "jnc 0x2", ""},
                      FormCase{"LOOP L-1", "loop 0x1", ""}, FormCase{"JCXZ SHORT L+1", "jcxz 0x3", ""},
                      FormCase{"JMP SHORT BV1", "", "Wrong parameters: JMP SHORT BV1"},
                      FormCase{"JMP L+BV1", "", "Wrong parameters: JMP L+BV1"},
                      FormCase{"CALL SHORT L", "", "Wrong parameters: CALL SHORT L"},
                      FormCase{"CALL L X", "", "Wrong parameters: CALL L X"},
                      FormCase{"JZ NEAR PTR L", "", "Not valid label: JZ NEAR PTR L"},
                      FormCase{"JZ L+BV1", "", "Not valid label: JZ L+BV1"}));

TEST(JumpTarget, ShortOutOfRangeIsReported)
{
    // The 200 filler bytes put L 200 bytes past the end of the jump, beyond the 127 that a signed
    // byte displacement can reach. Exactly one error is expected.
    auto a = assemble_lines({"ORG 100h", "JMP SHORT L", "DB 200 DUP(0)", "L: RET"});
    ASSERT_EQ(a->errors.size(), 1u);
    EXPECT_EQ(a->errors[0], "(2) Short jump out of range!: JMP SHORT L");
}

}  // namespace
