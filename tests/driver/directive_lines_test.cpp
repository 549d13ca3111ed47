// Operands with structure fields, "=" constants and EQU of the location, LABEL types, EVEN and
// ALIGN: the bytes of one line under test, decoded by the independent decoder.
#include <gtest/gtest.h>

#include "support/assemble.h"
#include "support/ndisasm.h"

namespace {

// The data sits between a jump and the line under test, so its offsets stay put: P1 at 102h,
// ARR (4 points) at 106h, BV at 116h, WV at 117h, MSG at 119h.
const std::vector<std::string> kPrelude = {
    "ORG 100h",       "JMP T",       "POINT STRUC", "X DW ?",        "Y DW ?",          "POINT ENDS",
    "P1 POINT <>",    "ARR POINT 4 DUP(<>)",        "BV DB 1",       "WV DW 2",         "MSG DB 'abc'",
    "LEN EQU $-MSG",  "K = 5",
};

struct LineCase {
    const char* line;
    const char* decoded;  // or the start of the line's first error
    // When set, the line must fail and decoded holds the beginning of the message, without its
    // line number.
    bool error = false;
};

class DirectiveOperands : public ::testing::TestWithParam<LineCase> {};

TEST_P(DirectiveOperands, EncodeAsTheMasmForms)
{
    const LineCase& c = GetParam();
    std::vector<std::string> lines = kPrelude;
    // The label T is the target of the prelude's jump, so every line under test has to carry it.
    lines.push_back(std::string("T: ") + c.line);
    lines.push_back("RET");
    auto a = assemble_lines(lines);
    // Errors count lines from 1 and the line under test follows the 13 lines of the prelude, so it
    // is number 14.
    const int32_t line = int32_t(kPrelude.size()) + 1;
    if (c.error) {
        ASSERT_FALSE(a->errors.empty()) << c.line;
        const std::string expected = "(" + std::to_string(line) + ") " + c.decoded;
        // Only the start is compared, which leaves the rest of the message free to change.
        EXPECT_EQ(a->errors[0].rfind(expected, 0), 0u) << c.line << ": " << a->errors[0];
        return;
    }
    ASSERT_TRUE(a->errors.empty()) << c.line << ": " << a->errors[0];
    // The line's own bytes are decoded alone, so the prelude's data and the closing RET cannot
    // affect the text.
    EXPECT_EQ(ndisasm_text(bytes_of_line(*a, line)), c.decoded) << c.line;
}

// A field adds its offset to the address: Y is 2 into POINT, so P1.Y is 102h + 2 = 104h and
// ARR[SI].Y is SI + 106h + 2 = SI + 108h. ARR holds 4 points of 4 bytes, hence SIZEOF 10h,
// LENGTHOF 4 and TYPE 4. The field also supplies the operand size, as INC [SI].X shows by becoming
// a word operation. LEA of a fixed address is expected in the form of a MOV with an immediate.
INSTANTIATE_TEST_SUITE_P(
    Forms, DirectiveOperands,
    ::testing::Values(LineCase{"MOV AX, P1.Y", "mov ax,[0x104]"}, LineCase{"mov p1.x, 7", "mov word [0x102],0x7"},
                      LineCase{"MOV AX, [BX].Y", "mov ax,[bx+0x2]"},
                      LineCase{"MOV BYTE PTR [BX].Y, 1", "mov byte [bx+0x2],0x1"},
                      LineCase{"INC [SI].X", "inc word [si]"}, LineCase{"MOV AX, ARR[SI].Y", "mov ax,[si+0x108]"},
                      LineCase{"MOV AX, [BX+POINT.Y]", "mov ax,[bx+0x2]"}, LineCase{"MOV CX, POINT.Y", "mov cx,0x2"},
                      LineCase{"MOV CX, SIZEOF ARR", "mov cx,0x10"}, LineCase{"MOV CX, LENGTHOF ARR", "mov cx,0x4"},
                      LineCase{"MOV CX, TYPE POINT", "mov cx,0x4"}, LineCase{"LEA SI, ARR.Y", "mov si,0x108"},
                      LineCase{"MOV DX, (POINT PTR [DI]).Y", "mov dx,[di+0x2]"},
                      LineCase{"MOV AX, ES:[BX].Y", "mov ax,[es:bx+0x2]"},
                      LineCase{"MOV AX, OFFSET P1.Y", "mov ax,0x104"}, LineCase{"MOV CX, LEN", "mov cx,0x3"},
                      LineCase{"CMP AL, LEN", "cmp al,0x3"}, LineCase{"MOV CL, K", "mov cl,0x5"},
                      LineCase{"ADD AX, K*2", "add ax,0xa"}, LineCase{"MOV AX, [BX+K]", "mov ax,[bx+0x5]"},
                      LineCase{"MOV AX, P1.Z", "No such structure field: Z", true},
                      LineCase{"MOV AX, [DI].Z", "No such structure field: Z", true}));

// Whole small programs: what EVEN, ALIGN and LABEL lay down.
struct ProgramCase {
    std::vector<std::string> lines;
    const char* bytes;
};

TEST(DirectiveLines, AlignFillsCodeWithNopsAndDataWithZeros)
{
    // Padding depends on the location. In the first program EVEN at 101h adds one byte and ALIGN 8
    // at 103h adds five, so RET lands on 108h. ALIGN 1, or EVEN at an even location, adds nothing,
    // and ALIGN without an operand goes to the next multiple of 16. In the EXE programs the filler
    // follows the segment: zeros in the data segment, 90 in the code segment even straight after a
    // DB. The code segment itself begins on a multiple of 16, with zeros before it.
    const ProgramCase cases[] = {
        {{"ORG 100h", "NOP", "EVEN", "NOP", "ALIGN 8", "RET"}, "90 90 90 90 90 90 90 90 C3"},
        {{"ORG 100h", "RET", "ALIGN 4", "EVEN", "ALIGN 1", "RET"}, "C3 90 90 90 C3"},
        {{"ORG 100h", "RET", "ALIGN", "RET"}, "C3 90 90 90 90 90 90 90 90 90 90 90 90 90 90 90 C3"},
        {{"#MAKE_EXE#", "D SEGMENT 'DATA'", "DB 1", "ALIGN 4", "DB 2", "EVEN", "DB 3", "D ENDS", "C SEGMENT 'CODE'",
          "S: DB 4", "EVEN", "RET", "C ENDS", "END S"},
         "01 00 00 00 02 00 03 00 00 00 00 00 00 00 00 00 04 90 C3"},
        {{"#MAKE_EXE#", "DATA1 SEGMENT", "DB 1", "EVEN", "DB 2", "DATA1 ENDS", "CODE1 SEGMENT", "S: NOP", "EVEN",
          "RET", "CODE1 ENDS", "END S"},
         "01 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 90 90 C3"},
    };
    for (const auto& c : cases) {
        auto a = assemble_lines(c.lines);
        ASSERT_TRUE(a->errors.empty()) << a->errors[0];
        std::string image = hex_bytes(a->bytes);
        // Only the tail of the image is compared, so whatever an EXE image holds before its
        // segments does not matter.
        EXPECT_EQ(image.substr(image.size() - std::string(c.bytes).size()), c.bytes) << c.lines[1];
    }
}

TEST(DirectiveLines, LabelGivesItsTypeToTheName)
{
    // LABEL emits no bytes, so names in a row share one offset. The two INCs take 4 bytes each,
    // the short JMP 2 and RET 1, which puts the first three labels at 10Bh; the two words of DW
    // then put NL1 and FAR_L at 10Fh. Code labels have size -1 instead of a byte count.
    auto a = assemble_lines({"ORG 100h", "INC BL1", "INC WL1", "JMP NL1", "RET", "BL1 LABEL BYTE", "WL1 LABEL WORD",
                             "DL1 LABEL DWORD", "DW 0, 0", "NL1 LABEL NEAR", "FAR_L LABEL FAR", "NOP"});
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    const struct {
        const char* name;
        int16_t size;
        const char* kind;
        int32_t offset;
    } expected[] = {{"BL1", 1, "VAR", 0x10B},
                    {"WL1", 2, "VAR", 0x10B},
                    {"DL1", 4, "VAR", 0x10B},
                    {"NL1", -1, "LABEL", 0x10F},
                    {"FAR_L", -1, "FAR", 0x10F}};
    for (const auto& e : expected) {
        const SymbolRecord* r = a->st->primary_symbols.find(e.name);
        ASSERT_NE(r, nullptr) << e.name;
        EXPECT_EQ(r->size, e.size) << e.name;
        EXPECT_EQ(r->kind, e.kind) << e.name;
        EXPECT_EQ(r->offset, e.offset) << e.name;
    }
    // The first 10 bytes are the two INCs and the jump. BL1 and WL1 have the same address, so only
    // their types explain the byte and word forms. The decoder counts from 0 rather than 100h, so
    // the jump to 10Fh reads as 0xf.
    EXPECT_EQ(ndisasm_text({a->bytes.begin(), a->bytes.begin() + 10}),
              "inc byte [0x10b]; inc word [0x10b]; jmp short 0xf");
}

TEST(DirectiveLines, ValuesOfTheLocationFollowThePasses)
{
    // The jump's length is known only after a pass; the constant taken where it stands moves with it.
    auto a = assemble_lines({"ORG 100h", "START = $", "JMP FAR_AWAY", "SPAN = $ - START", "MOV CX, SPAN",
                             "DB 200 DUP(0)", "FAR_AWAY: MOV DX, SIZE1", "MSG DB 'Hello'", "SIZE1 EQU $ - MSG"});
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    // SPAN is 3, the length of the near jump. FAR_AWAY is at 100h + 206 = 1CEh, and counted from
    // the jump's end at 103h the distance is CBh, or 203, too far for a short jump.
    EXPECT_EQ(hex_bytes({a->bytes.begin(), a->bytes.begin() + 6}), "E9 CB 00 B9 03 00");
    // Offset 206 is 3 bytes of JMP, 3 of MOV and 200 of data. SIZE1 is used before its EQU and
    // must still come out as 5, the length of Hello.
    EXPECT_EQ(hex_bytes({a->bytes.begin() + 206, a->bytes.begin() + 209}), "BA 05 00");
}

}  // namespace
