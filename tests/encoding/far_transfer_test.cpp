// Far jumps, calls and returns in whole programs, each line's bytes read back by the independent
// decoder. In the EXE the library segment comes first, at paragraph 0, and the line under test
// ends the main segment (paragraph 1), so no target moves with the line's length.
#include <gtest/gtest.h>

#include "support/assemble.h"
#include "support/ndisasm.h"

namespace {

// A case fills either decoded or error and leaves the other "". check() looks at error first, so a
// non-empty error means the decoded text is not compared.
struct FarCase {
    const char* line;
    const char* decoded;  // ndisasm's reading of the line's bytes, decoded from offset 0
    const char* error;    // or the start of the line's first error
};

// These are the positions, counted from 1, of the tested line in the two sources below. They
// select its bytes and form the "(17) " prefix of its error, so a source line added or removed
// before it must be matched here.
constexpr int32_t kExeLine = 17;
constexpr int32_t kComLine = 7;

// The offsets noted beside the lines are built into the expected texts: FP, NP and L take one byte
// each and VEC four, which puts the tested line at 7. LIB holds two bytes, so MAIN starts at the
// next paragraph, 10h, and its segment value is 1.
std::unique_ptr<Assembly> assemble_exe(const std::string& line)
{
    return assemble_lines({
        "#MAKE_EXE#",
        "LIB SEGMENT 'CODE'",
        "FAR2 PROC FAR",  // LIB:0
        "RET",
        "FAR2 ENDP",
        "NEAR2: RET",  // LIB:1
        "LIB ENDS",
        "MAIN SEGMENT 'CODE'",
        "FP PROC FAR",  // MAIN:0
        "RET",
        "FP ENDP",
        "NP PROC NEAR",  // MAIN:1
        "RET",
        "NP ENDP",
        "L: NOP",          // MAIN:2
        "VEC DW 0, 0",     // MAIN:3, a far pointer written as two words
        line,              // MAIN:7
        "MAIN ENDS",
        "END FP",
    });
}

// With ORG 100h, FP is at 100h, L at 101h and the tested line at 102h. That is why JMP 07C0h:L
// reads back as 0x7c0:0x101.
std::unique_ptr<Assembly> assemble_com(const std::string& line)
{
    return assemble_lines({"#MAKE_COM#", "ORG 100h", "FP PROC FAR", "RET", "FP ENDP", "L: NOP", line, "RET"});
}

void check(const Assembly& a, int32_t line, const FarCase& c)
{
    if (*c.error) {
        ASSERT_FALSE(a.errors.empty()) << c.line;
        const std::string expected = "(" + std::to_string(line) + ") " + c.error;
        // rfind with position 0 can match only at the start, so it works as a prefix test. A case
        // may therefore give just the first words of a message, such as "Label in another
        // segment".
        EXPECT_EQ(a.errors[0].rfind(expected, 0), 0u) << c.line << ": " << a.errors[0];
        return;
    }
    ASSERT_TRUE(a.errors.empty()) << c.line << ": " << a.errors[0];
    // The decoder sees the line's bytes as if they stood at offset 0, so a near target reads as
    // its real offset minus the line's own: NP at 1, called from 7, gives 1 - 7 = -6, or 0xfffa.
    EXPECT_EQ(ndisasm_text(bytes_of_line(a, line)), c.decoded) << c.line;
}

class FarInExe : public ::testing::TestWithParam<FarCase> {};
TEST_P(FarInExe, EncodesAsTheDecoderReadsIt)
{
    // The Assembly is a temporary that lives until the end of this statement, so check() can use
    // the reference, but nothing may keep it longer.
    check(*assemble_exe(GetParam().line), kExeLine, GetParam());
}
// Three outcomes depend on where the target lies and how the line is written. A target in LIB
// needs a far form, and NEAR2 gets one only through FAR PTR. Inside MAIN, CALL FP pushes CS first,
// because the far return in FP pops a segment as well as an offset; JMP FP leaves no return
// address and needs no push. FAR PTR on a label of MAIN gives the full pointer, so L becomes
// 0x1:0x2.
INSTANTIATE_TEST_SUITE_P(
    DirectToLabels, FarInExe,
    ::testing::Values(FarCase{"CALL FAR2", "call 0x0:0x0", ""}, FarCase{"call far2", "call 0x0:0x0", ""},
                      FarCase{"JMP FAR2", "jmp 0x0:0x0", ""},
                      // A FAR procedure of the same segment: PUSH CS and a near call, a near jump.
                      FarCase{"CALL FP", "push cs; call 0xfff9", ""}, FarCase{"JMP FP", "jmp short 0xfff9", ""},
                      FarCase{"CALL FAR PTR NEAR2", "call 0x0:0x1", ""},
                      FarCase{"JMP FAR PTR NEAR2", "jmp 0x0:0x1", ""},
                      FarCase{"Call Far Ptr L", "call 0x1:0x2", ""}, FarCase{"CALL FAR L", "call 0x1:0x2", ""},
                      FarCase{"JMP FAR PTR FP", "jmp 0x1:0x0", ""}, FarCase{"JMP FAR PTR L+1", "jmp 0x1:0x3", ""},
                      FarCase{"CALL FAR PTR NP", "call 0x1:0x1", ""},
                      // Written near, a FAR procedure of the same segment is called near.
                      FarCase{"CALL NEAR PTR FP", "call 0xfff9", ""}, FarCase{"JMP SHORT FP", "jmp short 0xfff9", ""},
                      FarCase{"JMP NEAR PTR L", "jmp 0xfffb", ""}, FarCase{"CALL NP", "call 0xfffa", ""},
                      // A near or short transfer cannot leave its segment.
                      FarCase{"CALL NEAR2", "", "Label in another segment (use FAR PTR or a FAR procedure): CALL NEAR2"},
                      FarCase{"JMP NEAR2", "", "Label in another segment (use FAR PTR or a FAR procedure): JMP NEAR2"},
                      FarCase{"CALL NEAR PTR FAR2", "", "Label in another segment"},
                      FarCase{"JMP SHORT NEAR2", "", "Label in another segment"},
                      FarCase{"JZ NEAR2", "", "Label in another segment"},
                      FarCase{"JZ FAR PTR L", "", "Not valid label: JZ FAR PTR L"},
                      FarCase{"JMP FAR PTR NOWHERE", "", "Wrong parameters: JMP FAR PTR NOWHERE"}));
// The size before the operand picks near or far: VEC is a word variable, so JMP VEC stays near,
// while DWORD PTR or FAR PTR makes it far. L is a label and not a variable, so DWORD PTR L is
// refused. The pattern lookup on its own would read [SI+DI] as [SI]; in a whole program the line
// is an error.
INSTANTIATE_TEST_SUITE_P(
    ThroughMemory, FarInExe,
    ::testing::Values(FarCase{"CALL DWORD PTR VEC", "call far [0x3]", ""},
                      FarCase{"JMP DWORD PTR VEC", "jmp far [0x3]", ""},
                      FarCase{"CALL DWORD PTR CS:[200h]", "call far [cs:0x200]", ""},
                      FarCase{"CALL CS:DWORD PTR [200h]", "call far [cs:0x200]", ""},
                      FarCase{"jmp dword ptr cs:vec", "jmp far [cs:0x3]", ""},
                      FarCase{"JMP DWORD PTR [BX]", "jmp far [bx]", ""},
                      FarCase{"JMP DWORD PTR[BX+SI+4]", "jmp far [bx+si+0x4]", ""},
                      FarCase{"CALL DWORD PTR ES:[BP+DI]", "call far [es:bp+di]", ""},
                      FarCase{"CALL DWORD PTR [BP]", "call far [bp+0x0]", ""},
                      FarCase{"CALL DWORD PTR DS:[BP+2]", "call far [ds:bp+0x2]", ""},
                      FarCase{"CALL DWORD PTR VEC[SI]", "call far [si+0x3]", ""},
                      FarCase{"CALL DWORD PTR [BX+300]", "call far [bx+0x12c]", ""},
                      FarCase{"JMP FAR PTR [BX]", "jmp far [bx]", ""},
                      FarCase{"JMP FAR PTR CS:VEC", "jmp far [cs:0x3]", ""},
                      FarCase{"CALL DWORD [DI]", "call far [di]", ""},
                      // A word size keeps the near indirect forms.
                      FarCase{"CALL WORD PTR [BX]", "call [bx]", ""}, FarCase{"CALL WORD PTR VEC", "call [0x3]", ""},
                      FarCase{"JMP VEC", "jmp [0x3]", ""}, FarCase{"CALL NEAR PTR [BX]", "call [bx]", ""},
                      // No register holds a far pointer.
                      FarCase{"CALL DWORD PTR BX", "", "Wrong parameters: CALL DWORD PTR BX"},
                      FarCase{"JMP FAR PTR AX", "", "Wrong parameters: JMP FAR PTR AX"},
                      FarCase{"JMP DWORD PTR ES", "", "Wrong parameters"},
                      FarCase{"CALL DWORD PTR L", "", "Wrong parameters: CALL DWORD PTR L"},
                      FarCase{"CALL DWORD PTR [SI+DI]", "", "Not an 8086 address: [SI+DI]"}));
// Numbers without a suffix are decimal, so 1234:5678 reads back as 0x4d2:0x162e, and 10b is 2. The
// part after the colon may be a label, which gives its offset, but not memory. The returns stand
// outside a procedure, so here the mnemonic alone decides between near and far.
INSTANTIATE_TEST_SUITE_P(
    ConstantsAndReturns, FarInExe,
    ::testing::Values(FarCase{"JMP 0FFFFh:0000h", "jmp 0xffff:0x0", ""}, FarCase{"jmp 0ffffh:0", "jmp 0xffff:0x0", ""},
                      FarCase{"CALL 0F000h:0FFF0h", "call 0xf000:0xfff0", ""},
                      FarCase{"JMP 1234:5678", "jmp 0x4d2:0x162e", ""}, FarCase{"JMP 10b:1", "jmp 0x2:0x1", ""},
                      FarCase{"JMP 0FFFFh : 0", "jmp 0xffff:0x0", ""},
                      FarCase{"JMP FAR PTR 0FFFFh:0", "jmp 0xffff:0x0", ""},
                      FarCase{"CALL 0:L", "call 0x0:0x2", ""},
                      // A segment's name is its paragraph, relocated.
                      FarCase{"CALL LIB:0", "call 0x0:0x0", ""}, FarCase{"JMP MAIN:L", "jmp 0x1:0x2", ""},
                      FarCase{"JMP NOWHERE:0", "", "Wrong parameters: JMP NOWHERE:0"},
                      FarCase{"CALL 0:[BX]", "", "Wrong parameters: CALL 0:[BX]"},
                      FarCase{"RETF", "retf", ""}, FarCase{"RETF 4", "retf 0x4", ""}, FarCase{"retf 10h", "retf 0x10", ""},
                      FarCase{"RETN", "ret", ""}, FarCase{"RETN 2", "ret 0x2", ""}));

class FarInCom : public ::testing::TestWithParam<FarCase> {};
TEST_P(FarInCom, NeedsNoRelocation)
{
    check(*assemble_com(GetParam().line), kComLine, GetParam());
}
// Far pointers written with a numeric segment work in a COM because both words are known while
// assembling. FP at 100h seen from 102h is -2, hence 0xfffe; with the push in front, the call
// still reads the same since the decoder counts that byte too.
INSTANTIATE_TEST_SUITE_P(
    Forms, FarInCom,
    ::testing::Values(FarCase{"JMP 0FFFFh:0000h", "jmp 0xffff:0x0", ""}, FarCase{"CALL DWORD PTR [BX]", "call far [bx]", ""},
                      FarCase{"JMP DWORD PTR CS:[200h]", "jmp far [cs:0x200]", ""},
                      FarCase{"JMP 0:7C00h", "jmp 0x0:0x7c00", ""}, FarCase{"JMP 07C0h:L", "jmp 0x7c0:0x101", ""},
                      FarCase{"CALL NEAR PTR FP", "call 0xfffe", ""},
                      FarCase{"CALL FP", "push cs; call 0xfffe", ""}, FarCase{"JMP FP", "jmp short 0xfffe", ""},
                      // The segment a COM runs in is known only when DOS loads it.
                      FarCase{"JMP FAR PTR L", "", "Far jump or call into the program needs an EXE: JMP FAR PTR L"}));

// This suite does not clash with the parameterized one of the same name, whose instances run under
// prefixed names such as DirectToLabels/FarInExe.
TEST(FarInExe, SegmentWordsAreRelocated)
{
    // A direct far transfer is an opcode, an offset word and a segment word, so its segment word
    // lies 3 bytes in. The lines start at 0, 5, 10, 12 and 17, which puts the relocated words at
    // 3, 8 and 20 (14h). The call through [BX] holds no segment, and 0FFFFh is a constant, so
    // neither gets an entry.
    auto a = assemble_lines({"#MAKE_EXE#", "LIB SEGMENT", "FAR2 PROC FAR", "RETF", "FAR2 ENDP", "LIB ENDS",
                             "MAIN SEGMENT", "start: CALL FAR2", "JMP FAR PTR FAR2", "CALL DWORD PTR [BX]",
                             "JMP 0FFFFh:0", "JMP LIB:0", "MAIN ENDS", "END start"});
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    // Offset within MAIN (at 10h) of each segment word, then MAIN's start.
    EXPECT_EQ(a->st->relocation_table, (std::vector<std::string>{"3 10", "8 10", "14 10"}));
}

TEST(FarInExe, ReturnInsideAFarProcedureIsFar)
{
    // Only a plain RET follows the procedure: CB in P, C3 in Q. RETN and RETF keep their own
    // distance in both, and Q shows that the FAR of P does not last beyond it.
    auto a = assemble_lines({"#MAKE_EXE#", "CODE SEGMENT", "P PROC FAR", "RET", "RET 4", "RETN", "RETF", "P ENDP",
                             "Q PROC NEAR", "RET", "RETF 2", "Q ENDP", "CODE ENDS", "END P"});
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    EXPECT_EQ(hex_bytes(a->bytes), "CB CA 04 00 C3 CB C3 CA 02 00");
}

}  // namespace
