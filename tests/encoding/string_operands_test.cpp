// String instructions written with operands: the operands pick the byte or word form and the
// source's segment; the bytes are checked against ndisasm's reading.
#include <gtest/gtest.h>

#include "encoder_fixture.h"
#include "encoding/string_operands.h"
#include "support/ndisasm.h"

namespace {

struct StringOperands : EncoderFixture {
    // The last argument is the element size, which decides between byte and word forms when a line
    // has no PTR. The offsets never show up in the expected bytes, because string instructions
    // address memory through SI, DI or BX implicitly.
    void SetUp() override
    {
        define("BVAR", 0x10, 1);
        define("WVAR", 0x12, 2);
        define("TABLE", 0x20, 1);
    }
    // Drops the returned flag, so the function can be passed to the fixture's checks as a plain
    // encoder.
    static void encoder(EncodingContext& st, const std::string& line) { compile_STRING_operands(st, line); }
};

// A source segment other than DS adds a prefix byte: 26 for ES, 2E for CS, 36 for SS. The source
// is the second operand of MOVS but the first of CMPS, which is why SS:WVAR comes first in the
// CMPS row.
TEST_F(StringOperands, OperandsGiveSizeAndSourceSegment)
{
    struct Row {
        const char* line;
        const char* bytes;
        const char* decoded;
    } rows[] = {
        {"MOVS BYTE PTR ES:[DI], BYTE PTR [SI]", "A4", "movsb"},
        {"movs word ptr [di], [si]", "A5", "movsw"},
        {"MOVS BVAR, ES:BVAR", "26 A4", "es movsb"},
        {"MOVS WVAR, CS:WVAR", "2E A5", "cs movsw"},
        {"MOVS ES:WVAR, DS:WVAR", "A5", "movsw"},
        {"CMPS BVAR, ES:BVAR", "A6", "cmpsb"},
        {"CMPS SS:WVAR, WVAR", "36 A7", "ss cmpsw"},
        {"LODS BVAR", "AC", "lodsb"},
        {"Lods Word Ptr Cs:[Si]", "2E AD", "cs lodsw"},
        {"STOS WORD PTR ES:[DI]", "AB", "stosw"},
        {"stos bvar", "AA", "stosb"},
        {"SCAS ES:WVAR", "AF", "scasw"},
        {"SCAS BYTE PTR [DI]", "AE", "scasb"},
        {"XLAT TABLE", "D7", "xlatb"},
        {"XLAT ES:TABLE", "26 D7", "es xlatb"},
        {"XLAT BYTE PTR [BX]", "D7", "xlatb"},
    };
    for (const Row& r : rows) {
        expect_encodings({{encoder, r.line, r.bytes}});
        EXPECT_EQ(ndisasm_text(emitted()), r.decoded) << r.line;
    }
}

// One sized operand is enough, but two sizes must agree. The destination is fixed to ES by the
// processor, so an override there is refused instead of being encoded as a prefix.
TEST_F(StringOperands, RefusedForms)
{
    struct Row {
        const char* line;
        const char* error;
    } rows[] = {
        {"MOVS [DI], [SI]", "The operands do not say BYTE or WORD: MOVS [DI], [SI]"},
        {"MOVS WVAR, BVAR", "Operands do not match: MOVS WVAR, BVAR"},
        {"MOVS DS:WVAR, WVAR", "The ES:DI operand of a string instruction takes no other segment: MOVS DS:WVAR, WVAR"},
        {"STOS CS:BVAR", "The ES:DI operand of a string instruction takes no other segment: STOS CS:BVAR"},
        {"LODS AX", "Wrong parameters: LODS AX"},
        {"LODS BVAR, WVAR", "Wrong parameters: LODS BVAR, WVAR"},
        {"MOVS BVAR", "Wrong parameters: MOVS BVAR"},
        {"SCAS NOSUCH", "Wrong parameters: SCAS NOSUCH"},
    };
    for (const Row& r : rows) expect_refused(encoder, r.line, {r.error});
}

// Mnemonics that already carry their size, and lines of other instructions, return false and leave
// the output untouched.
TEST_F(StringOperands, OtherMnemonicsAreLeftAlone)
{
    for (const char* line : {"MOVSB", "MOV AX, BX", "LODSW", "XLATB"}) {
        restart();
        EXPECT_FALSE(compile_STRING_operands(st, line)) << line;
        EXPECT_EQ(st.output_count, 0) << line;
    }
}

}  // namespace
