/*
 * Encodes single arithmetic, shift and far-pointer load lines and compares the bytes, the
 * disassembly or the error messages with tables. The fixture defines a few symbols and picks the
 * encoder for a line by its mnemonic. Two helpers run the tables and restart the output before
 * each line, so cases do not depend on each other's bytes while the symbols stay defined. Later
 * tests call the fixture directly to follow message texts, relocation entries and a label whose
 * value changes between passes.
 */
#include <gtest/gtest.h>

#include "encoding/arithmetic.h"
#include "encoding/encoder_fixture.h"
#include "support/ndisasm.h"

namespace {

struct Arithmetic : EncoderFixture {
    Arithmetic()
    {
        // The last argument is the size of the variable: 1 for a byte, 2 for a word, 4 for a
        // doubleword. It decides the form when the line gives no PTR, so DIV TOTAL becomes a word
        // division and NOT BYTES a byte one.
        define("TOTAL", 0x0102, 2);
        define("BYTES", 0x0200, 1);
        define("FARPTR", 0x0304, 2);
        define("DVEC", 0x0308, 4);
    }

    // Hands the line to its encoder as the dispatch would.
    void encode(const std::string& line)
    {
        // The mnemonic ends at the first blank, so a test line must not start with one.
        const std::string M = line.substr(0, line.find(' '));
        std::string upper = M;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Each of these returns leaves encode after one encoder has run, so a line is never handed
        // to two. The line itself goes on in the case it was written in.
        if (upper == "INC" || upper == "DEC") return compile_INC_DEC(st, line);
        if (upper == "LDS" || upper == "LES") return compile_LDS_LES(st, line, upper);
        for (const char* m : {"NEG", "NOT", "MUL", "DIV", "IMUL", "IDIV"})
            if (upper == m) return compile_NEG_NOT_MUL_DIV(st, line);
        for (const char* m : {"SHR", "SHL", "SAR", "SAL", "ROR", "ROL", "RCR", "RCL"})
            if (upper == m) return compile_SHIFT(st, line, upper);
        // Everything not matched above arrives here, so a new mnemonic of another group needs its
        // own branch first.
        compile_ALU(st, line, upper);
    }
};

struct Encoded {
    const char* line;
    const char* bytes;
    const char* decoded;  // ndisasm's reading; nullptr when it has none
};

// Runs each line from an empty output. Besides the bytes it makes sure that no error was recorded
// and that compiling is still on.
void check_encodings(Arithmetic& t, const std::vector<Encoded>& cases)
{
    for (const auto& c : cases) {
        t.restart();
        t.encode(c.line);
        EXPECT_EQ(t.emitted_hex(), c.bytes) << c.line;
        // The decoded text is a second opinion from outside the assembler: it catches expected
        // bytes that were worked out wrongly.
        if (c.decoded) {
            EXPECT_EQ(ndisasm_text(t.emitted()), c.decoded) << c.line;
        }
        // Both start from 0 and have to advance together. A form that emitted bytes without moving
        // the location counter would put every later label at a wrong address.
        EXPECT_EQ(t.st.location_counter, t.st.output_count) << c.line;
        EXPECT_TRUE(t.errors().empty()) << c.line << ": " << (t.errors().empty() ? "" : t.errors()[0]);
        EXPECT_TRUE(t.st.compiling) << c.line;
    }
}

// AL and AX have immediate forms without a ModRM byte, so ADD AX,5 is 05 05 00. Other word
// registers take a sign-extended byte when the value fits: 5 gives 83 C3 05, while -200 is below
// -128 and needs the full word FF38h. TEST has no sign-extended form, so even TEST BX,1 carries a
// word.
TEST_F(Arithmetic, TwoOperandForms)
{
    // Memory without a size is taken as a byte while the immediate fits: [BX],5 gives 80 07 05,
    // but 1000 turns it into a word operation, 81 07 E8 03. [BP] alone has no encoding on the
    // 8086, so it gets a displacement byte of 0.
    check_encodings(*this, {
                               {"ADD AL,5", "04 05", "add al,0x5"},
                               {"ADD AX,5", "05 05 00", "add ax,0x5"},
                               {"ADD BL,5", "80 C3 05", "add bl,0x5"},
                               {"ADD BX,5", "83 C3 05", "add bx,byte +0x5"},
                               {"ADD BX,-200", "81 C3 38 FF", "add bx,0xff38"},
                               {"AND AL,BL", "22 C3", "and al,bl"},
                               {"XOR AX,AX", "33 C0", "xor ax,ax"},
                               {"SUB [BX+SI+2],AL", "28 40 02", "sub [bx+si+0x2],al"},
                               {"CMP AL,'A'", "3C 41", "cmp al,0x41"},
                               {"ADD ES:[BX],AX", "26 01 07", "add [es:bx],ax"},
                               {"ADD [BP],1", "80 46 00 01", "add byte [bp+0x0],0x1"},
                               {"ADD [BX],5", "80 07 05", "add byte [bx],0x5"},
                               {"ADD [BX],1000", "81 07 E8 03", "add word [bx],0x3e8"},
                               {"TEST AL,80h", "A8 80", "test al,0x80"},
                               {"TEST BX,1", "F7 C3 01 00", "test bx,0x1"},
                               {"TEST WORD PTR [BX],5", "F7 07 05 00", "test word [bx],0x5"},
                               {"CMP SWORD PTR [BX],-1", "83 3F FF", "cmp word [bx],byte -0x1"},
                               {"cmp sbyte ptr [bx+1],0", "80 7F 01 00", "cmp byte [bx+0x1],0x0"},
                               {"or cx,TOTAL", "0B 0E 02 01", "or cx,[0x102]"},
                               {"ADC TOTAL,-1", "83 16 02 01 FF", "adc word [0x102],byte -0x1"},
                               {"SBB BYTES,DL", "18 16 00 02", "sbb [0x200],dl"},
                               {"CMP b.TOTAL,7", "80 3E 02 01 07", "cmp byte [0x102],0x7"},
                               {"SUB DX,[BP+DI-4]", "2B 53 FC", "sub dx,[bp+di-0x4]"},
                               {"AND CS:BYTES[SI],0Fh", "2E 80 A4 00 02 0F", "and byte [cs:si+0x200],0xf"},
                               {"XOR BYTES[BX],AH", "30 A7 00 02", "xor [bx+0x200],ah"},
                               {"TEST [DI],DL", "84 15", "test [di],dl"},
                               {"TEST SI,[BX]", "85 37", "test [bx],si"},
                               {"CMP AL,','", "3C 2C", "cmp al,0x2c"},
                               {"cmp byte ptr [di],\",\"", "80 3D 2C", "cmp byte [di],0x2c"},
                               {"ADD AX,,5", "05 05 00", "add ax,0x5"},
                           });
}

TEST_F(Arithmetic, LoadFarPointer)
{
    // A segment override becomes a prefix byte before the opcode wherever it stands in the
    // operand: ES gives 26 and CS gives 2E. FARPTR is defined as words and is still accepted
    // without DWORD PTR.
    check_encodings(
        *this, {
                   {"LES DI,[BX]", "C4 3F", "les di,[bx]"},
                   {"LDS SI,FARPTR", "C5 36 04 03", "lds si,[0x304]"},
                   {"LES BX,ES:[SI+2]", "26 C4 5C 02", "les bx,[es:si+0x2]"},
                   // A doubleword variable needs no size; DWORD PTR stands before or after the override.
                   {"LES DI,DVEC", "C4 3E 08 03", "les di,[0x308]"},
                   {"lds si,es:dvec", "26 C5 36 08 03", "lds si,[es:0x308]"},
                   {"LDS SI,DWORD PTR [BX+4]", "C5 77 04", "lds si,[bx+0x4]"},
                   {"LES BX,DWORD PTR ES:FARPTR", "26 C4 1E 04 03", "les bx,[es:0x304]"},
                   {"LES DI,CS:DWORD PTR [200h]", "2E C4 3E 00 02", "les di,[cs:0x200]"},
                   {"LDS AX,DVEC[DI]", "C5 85 08 03", "lds ax,[di+0x308]"},
               });
}

TEST_F(Arithmetic, OneOperandGroups)
{
    // INC and DEC of a word register have a one-byte form, 40h or 48h plus the register number, so
    // DEC SP is 4C. Byte registers and memory need FE or FF with a ModRM byte. Memory without a
    // size counts as a byte.
    check_encodings(*this, {
                               {"NEG AX", "F7 D8", "neg ax"},
                               {"MUL BYTE PTR [SI]", "F6 24", "mul byte [si]"},
                               {"IDIV WORD PTR [BX+2]", "F7 7F 02", "idiv word [bx+0x2]"},
                               {"not bytes", "F6 16 00 02", "not byte [0x200]"},
                               {"IMUL CL", "F6 E9", "imul cl"},
                               {"DIV TOTAL", "F7 36 02 01", "div word [0x102]"},
                               {"NEG SS:[BP]", "36 F6 5E 00", "neg byte [ss:bp+0x0]"},
                               {"INC AX", "40", "inc ax"},
                               {"DEC SP", "4C", "dec sp"},
                               {"INC AL", "FE C0", "inc al"},
                               {"DEC WORD PTR [DI]", "FF 0D", "dec word [di]"},
                               {"INC [BX]", "FE 07", "inc byte [bx]"},
                               {"INC WORD PTR [BX]", "FF 07", "inc word [bx]"},
                               {"inc total", "FF 06 02 01", "inc word [0x102]"},
                           });
}

TEST_F(Arithmetic, ShiftsAndRotates)
{
    // The 8086 shifts by 1 or by CL only, so an immediate count is written out as that many shifts
    // by 1: SHL AX,3 is D1 E0 three times. An override prefix is repeated with each of them, and a
    // count of 0 emits nothing.
    check_encodings(*this, {
                               {"SHL AL,1", "D0 E0", "shl al,1"},
                               {"SHR AX,CL", "D3 E8", "shr ax,cl"},
                               {"SAR BYTE PTR [BX],CL", "D2 3F", "sar byte [bx],cl"},
                               {"RCL DX,2", "D1 D2 D1 D2", "rcl dx,1; rcl dx,1"},
                               {"SHL AX,3", "D1 E0 D1 E0 D1 E0", "shl ax,1; shl ax,1; shl ax,1"},
                               {"SHL ES:[BX],2", "26 D0 27 26 D0 27", "shl byte [es:bx],1; shl byte [es:bx],1"},
                               {"ROL AX,0", "", ""},
                               {"ror TOTAL,cl", "D3 0E 02 01", "ror word [0x102],cl"},
                               {"SAL BL,1", "D0 E3", "shl bl,1"},
                               {"RCR BYTES,1", "D0 1E 00 02", "rcr byte [0x200],1"},
                           });
}

// The whole list has to match, in order, so an extra or missing message also fails.
struct Refused {
    const char* line;
    std::vector<std::string> errors;
};

// A refused line must turn compiling off and leave nothing behind: no bytes and no moved location
// counter, even if the problem shows only at the second operand.
void check_refusals(Arithmetic& t, const std::vector<Refused>& cases)
{
    for (const auto& c : cases) {
        t.restart();
        t.encode(c.line);
        EXPECT_EQ(t.errors(), c.errors) << c.line;
        EXPECT_FALSE(t.st.compiling) << c.line;
        EXPECT_EQ(t.st.output_count, 0) << c.line;
        EXPECT_EQ(t.st.location_counter, 0) << c.line;
    }
}

TEST_F(Arithmetic, WrongOperandsStopTheCompilation)
{
    // The number of messages differs by group. A missing second operand gives one for ADD, but SHL
    // and LES go on to report the wrong parameters as well. SHL AX,300 is refused because 300 does
    // not fit in a byte.
    check_refusals(
        *this,
        {
            {"ADD AL,BX", {"Wrong parameters: ADD  AL,BX", "Operands do not match: 8 bit and 16 bit Register "}},
            {"ADD [BX],[SI]", {"Wrong parameters: ADD  [BX],[SI]", "Cannot operate between 2 memory locations! "}},
            {"ADD AX", {"not enough operands for ADD"}},
            {"TEST BYTES,AX",
             {"Wrong parameters: TEST  BYTES,AX",
              "Operands do not match: 8 bit Effective Address and 16 bit Register "}},
            {"SUB 5,AX", {"Wrong parameters: SUB  5,AX", "First operand cannot be an Immediate Value "}},
            {"NEG 5", {"Wrong parameters: NEG  5", "Should be register or memory location."}},
            {"MUL DS", {"Wrong parameters: MUL  DS", "Should be register or memory location."}},
            {"INC ES", {"Wrong parameters: INC  ES"}},
            {"SHL AX,DX",
             {"Wrong parameters: SHL  AX,DX", "Only immediate byte or CL can be used as second parameter!"}},
            {"SHL AX,300",
             {"Wrong parameters: SHL  AX,300", "Only immediate byte or CL can be used as second parameter!"}},
            {"SHL 5,CL", {"Wrong parameters: SHL  5,CL"}},
            {"SHL AX",
             {"not enough operands for SHL", "Wrong parameters: SHL  AX",
              "Only immediate byte or CL can be used as second parameter!"}},
            {"LDS 5,[BX]", {"Wrong parameters: LDS  5,[BX]"}},
            // The pointer is read from memory: the processor has no form with a register there.
            {"lds ax,bx", {"Wrong parameters: LDS  ax,bx"}},
            {"LES DI,DWORD PTR BX", {"Wrong parameters: LES  DI,DWORD PTR BX"}},
            {"LES DI", {"not enough operands for LES", "Wrong parameters: LES  DI"}},
        });
}

// The report quotes the operand text as written after the mnemonic, blank included.
TEST_F(Arithmetic, ReportQuotesTheOperandsAsWritten)
{
    // The report puts two blanks after the mnemonic, and the second blank written here belongs to
    // the operand text, so three appear.
    encode("XOR  AL , BX");
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors()[0], "Wrong parameters: XOR   AL , BX");
}

TEST_F(Arithmetic, MessagesAreTranslated)
{
    // Only the fixed texts are looked up for translation; the mnemonic and the operands are added
    // unchanged.
    translate("Wrong parameters:", "Falsche Parameter:");
    translate("Should be register or memory location.", "Register oder Speicher erwartet.");
    encode("NEG 5");
    EXPECT_EQ(errors(), (std::vector<std::string>{"Falsche Parameter: NEG  5", "Register oder Speicher erwartet."}));
}

// A segment named as an immediate is relocated by the loader, so it always takes a word form
// whose last two bytes the relocation entry points at.
TEST_F(Arithmetic, SegmentValueTakesAWordTheLoaderCanRelocate)
{
    // The value 10h would fit in a byte, so a plain number would take 83 C3 10. The word forms
    // expected below therefore come from the name being a segment, not from its size.
    define("DATA", 0x0010, -5);
    add_segment_name(st, "DATA");
    check_encodings(*this, {
                               {"ADD BX,DATA", "81 C3 10 00", "add bx,0x10"},
                               {"CMP AX,DATA", "3D 10 00", "cmp ax,0x10"},
                               {"AND WORD PTR [SI],DATA", "81 24 10 00", "and word [si],0x10"},
                           });
    // Empties the table so that the check below sees the entry of this one line only.
    st.relocation_table.clear();
    restart();
    encode("ADD BX,DATA");
    // The word to relocate starts at offset 2, right after the opcode and ModRM bytes 81 C3.
    EXPECT_EQ(st.relocation_table, std::vector<std::string>{"2 0"});

    // A byte register cannot hold the relocated word, so the line is refused although 10h itself
    // would fit in AL.
    check_refusals(*this,
                   {
                       {"ADD AL,DATA",
                        {"Wrong parameters: ADD  AL,DATA", "Operands do not match: Second operand is over 8 bits! "}},
                   });
}

// In pass 1 every symbol is at 0, so an immediate that names a label may take the short form
// first; the next pass sees the real value.
TEST_F(Arithmetic, ImmediateFormFollowsTheCurrentPassValue)
{
    define("TABLE_END", 0, -1);
    // With the label at 0 the immediate fits in a sign-extended byte, which gives three bytes.
    encode("ADD BX,TABLE_END");
    EXPECT_EQ(emitted_hex(), "83 C3 00");
    clear_primary_symbols(st);
    define("TABLE_END", 0x0200, -1);
    restart();
    // The value 0200h needs the word form, one byte longer than before. Labels behind such a line
    // move by that byte, so their addresses have to be worked out again.
    encode("ADD BX,TABLE_END");
    EXPECT_EQ(emitted_hex(), "81 C3 00 02");
}

}  // namespace
