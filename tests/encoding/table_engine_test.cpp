/*
 * Drives compile_by_table with single forms of the opcode table and compares the emitted bytes
 * with expected hex, with a disassembler's reading, or with both. A helper splits a pattern such
 * as "ADD eb,ib" into the mnemonic and operand kinds the engine takes. Output and location counter
 * accumulate in the shared state st, so tests that loop over independent forms call restart first,
 * while the relocation tests rely on earlier calls having moved the position.
 */
#include <gtest/gtest.h>

#include "encoding/encoder_fixture.h"
#include "encoding/table_engine.h"
#include "support/ndisasm.h"

namespace {

using TableEngine = EncoderFixture;

// The form named as the table writes it: "ADD eb,ib".
void encode_form(AsmState& st, const std::string& pattern, const std::string& reg_operand,
                 const std::string& relocation_text, int16_t value, const std::string& ea_operand,
                 const std::string& reg_field)
{
    // A pattern without operands, such as "AAD", has no blank: substr with npos then takes the
    // whole text as the mnemonic, and the kinds stay empty.
    const size_t blank = pattern.find(' ');
    const std::string kinds = blank == std::string::npos ? "" : pattern.substr(blank + 1);
    compile_by_table(st, pattern.substr(0, blank), operand_kinds(kinds), reg_operand, relocation_text, value,
                     ea_operand, reg_field);
}

// What value means depends on the form: an immediate for ADD eb,ib, a direct address for MOV
// AL,xb, and a register number for XCHG AX,rw, where 3 turns opcode 90 into 93. reg_operand goes
// into the opcode itself, so CX makes B8 into B9, while reg_field fills the middle bits of the
// ModRM byte. Words are written low byte first.
TEST_F(TableEngine, EncodesEachNotationForm)
{
    define("TOTAL", 0x0102, 2);
    struct Case {
        const char* key;
        const char* reg_operand;
        int16_t value;
        const char* ea_operand;
        const char* reg_field;
        const char* bytes;
        const char* decoded;  // ndisasm's reading of the bytes
    } cases[] = {
        {"ADD eb,ib", "", 5, "[BX+SI+2]", "", "80 40 02 05", "add byte [bx+si+0x2],0x5"},
        {"ADD ew,ib", "", -1, "[BP]", "", "83 46 00 FF", "add word [bp+0x0],byte -0x1"},
        {"MOV rw,iw", "CX", 0x1234, "", "", "B9 34 12", "mov cx,0x1234"},
        {"XCHG AX,rw", "", 3, "", "", "93", "xchg ax,bx"},
        {"INC rw", "DI", 0, "", "", "47", "inc di"},
        {"MOV ew,SS", "", 0, "AX", "", "8C D0", "mov ax,ss"},
        {"MOV AL,xb", "", 0x0102, "", "", "A0 02 01", "mov al,[0x102]"},
        {"mov rb,ib", "ah", 7, "", "", "B4 07", "mov ah,0x7"},
        {"SUB rw,ew", "", 0, "TOTAL", "SI", "2B 36 02 01", "sub si,[0x102]"},
        {"AND AX,iw", "", -2, "", "", "25 FE FF", "and ax,0xfffe"},
        {"XOR eb,rb", "", 0, "[DI+300]", "DH", "30 B5 2C 01", "xor [di+0x12c],dh"},
        {"MOV ES,rw", "", 0, "DX", "", "8E C2", "mov es,dx"},
        {"LES rw,ed", "", 0, "[BX]", "DI", "C4 3F", "les di,[bx]"},
        {"TEST ew,iw", "", 0x100, "[SI]", "", "F7 04 00 01", "test word [si],0x100"},
    };
    for (const auto& c : cases) {
        // Clears the previous form's output but keeps the symbol TOTAL, which the SUB case needs.
        restart();
        encode_form(st, c.key, c.reg_operand, "", c.value, c.ea_operand, c.reg_field);
        EXPECT_EQ(emitted_hex(), c.bytes) << c.key;
        EXPECT_EQ(st.location_counter, st.output_count) << c.key;
        EXPECT_EQ(ndisasm_text(emitted()), c.decoded) << c.key;
        EXPECT_TRUE(errors().empty()) << c.key;
    }
}

TEST_F(TableEngine, OperandNamingASegmentAddsARelocation)
{
    add_segment_name(st, "DATA");
    st.segment_start = 0;
    encode_form(st, "MOV rw,iw", "AX", "DATA", 0, "", "");
    EXPECT_EQ(emitted_hex(), "B8 00 00");
    // The word to patch follows the one-byte opcode, hence offset 1 in a segment that starts at 0.
    EXPECT_EQ(st.relocation_table, std::vector<std::string>{"1 0"});

    // Offsets count from the start of the current segment, in hex without leading zeros.
    st.segment_start = 0x20;
    // The instruction begins 1Ch bytes into the segment and its immediate one byte later, giving
    // 1D. The second number is the segment start, 20 in hex. The operand is matched in any letter
    // case, with or without SEG.
    st.location_counter = 0x20 + 0x1C;
    encode_form(st, "MOV rw,iw", "DX", "seg data", 0, "", "");
    EXPECT_EQ(st.relocation_table.back(), "1D 20");

    // A quoted word or a longer name is no segment reference.
    const size_t before = st.relocation_table.size();
    for (const char* text : {"'DATA'", "DATAX", "", "5"}) {
        encode_form(st, "MOV rw,iw", "AX", text, 0, "", "");
        EXPECT_EQ(st.relocation_table.size(), before) << text;
    }
}

// A relocation changes the last two bytes at load time; they must be an immediate word.
TEST_F(TableEngine, NoRelocationOverBytesThatAreNoImmediateWord)
{
    add_segment_name(st, "DATA");
    encode_form(st, "ADD ew,ib", "", "DATA", 0x10, "BX", "");
    encode_form(st, "MOV rb,ib", "BL", "DATA", 0x10, "", "");
    encode_form(st, "SHL ew,1", "", "DATA", 0, "AX", "");
    EXPECT_TRUE(st.relocation_table.empty());
    encode_form(st, "MOV ew,iw", "", "DATA", 0x10, "[BX]", "");
    encode_form(st, "MOV AX,xw", "", "DATA", 0x10, "", "");
    // Nothing restarts between the calls, so the offsets include the three forms that added no
    // relocation: 3 + 2 + 2 = 7 bytes. MOV ew,iw then starts at 7 with its immediate at 9, after
    // the opcode and ModRM byte. It ends at 0Ah, so MOV AX,xw starts at 0Bh and its word lies at
    // 0Ch.
    EXPECT_EQ(st.relocation_table, (std::vector<std::string>{"9 0", "C 0"}));
}

TEST_F(TableEngine, UnknownKeyEmitsNothingAndCompilationGoesOn)
{
    // TEST has no form with a sign-extended byte, so the lookup fails and the key is reported as
    // an error.
    encode_form(st, "TEST ew,ib", "", "", 5, "AX", "");
    EXPECT_EQ(st.output_count, 0);
    EXPECT_EQ(st.location_counter, 0);
    EXPECT_EQ(errors(), std::vector<std::string>{"Not found in table: TEST ew,ib"});
    EXPECT_TRUE(st.compiling);
}

// The documentary rows never reach the engine from an encoder; asked for directly they
// still give sound bytes rather than garbage.
TEST_F(TableEngine, DocumentaryRowsEncodeOrEmitNothing)
{
    encode_form(st, "Fany", "", "", 0, "", "");
    encode_form(st, "AAD", "", "", 0, "", "");
    // Both calls write to the same output, so Fany added no byte before those of AAD.
    EXPECT_EQ(emitted_hex(), "D5 0A");
}

TEST_F(TableEngine, EveryAluFormMatchesTheDecoder)
{
    // Eight mnemonics with nine forms each. The expected text is built from the mnemonic and the
    // operands, so no opcode is written down here.
    const char* mnemonics[] = {"ADD", "OR", "ADC", "SBB", "AND", "SUB", "XOR", "CMP"};
    for (const char* m : mnemonics) {
        struct Form {
            const char* kinds;
            const char* reg_field;
            const char* ea;
            const char* operands;
        } forms[] = {
            {"eb,rb", "CL", "DL", "dl,cl"}, {"ew,rw", "CX", "DX", "dx,cx"}, {"rb,eb", "CL", "DL", "cl,dl"},
            {"rw,ew", "CX", "DX", "cx,dx"}, {"AL,ib", "", "", "al,0x7"},    {"AX,iw", "", "", "ax,0x7"},
            {"eb,ib", "", "BL", "bl,0x7"},  {"ew,iw", "", "BX", "bx,0x7"},  {"ew,ib", "", "BX", "bx,byte +0x7"},
        };
        for (const auto& f : forms) {
            restart();
            const std::string key = std::string(m) + " " + f.kinds;
            // All forms receive the value 7, but those whose kinds name no immediate ignore it.
            // "byte +0x7" in the expected text tells the sign-extended ew,ib form from ew,iw.
            encode_form(st, key, "", "", 7, f.ea, f.reg_field);
            std::string expected = std::string(m) + " " + f.operands;
            for (char& ch : expected) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(ndisasm_text(emitted()), expected) << key;
        }
    }
}

}  // namespace
