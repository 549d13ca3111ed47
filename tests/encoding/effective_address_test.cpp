/*
 * Follows a memory or register operand through its stages: get_EA_pattern names the addressing
 * form, the row functions turn it into a table row for a word or a byte operand, and make_EA_bytes
 * yields the ModRM byte with its displacement. Symbol offsets and sizes come from the table in st,
 * so the same operand text can give another form once a symbol moves. The last tests replace
 * symbols between lookups to check that.
 */
#include <gtest/gtest.h>

#include "encoding/effective_address.h"
#include "encoding/encoder_fixture.h"
#include "encoding/encoding_tables.h"
#include "encoding/operand_tests.h"

namespace {

struct EffectiveAddress : EncoderFixture {
    EffectiveAddress()
    {
        define("TOTAL", 0x0102, 2);
        define("BYTES", 0x0200, 1);
        define("START", 0x0010, -1);
    }
};

// The value picks the displacement size: 127 and -128 still fit d8, 128 and -200 need d16. [BP]
// gets a d8 of its own because the 8086 uses that slot without displacement for a direct address.
TEST_F(EffectiveAddress, PatternOfEachAddressingForm)
{
    struct Case {
        const char* operand;
        const char* pattern;
    } cases[] = {
        {"[BX]", "[BX]"},
        {"[BP]", "[BP] + d8"},
        {"[BP+SI+4]", "[BP + SI] + d8"},
        {"[DI-200]", "[DI] + d16"},
        {"TOTAL[BX]", "[BX] + d16"},
        {"5", ""},
        {"AX", "ew=AX"},
        {"al", "eb=AL"},
        {"TOTAL", "TOTAL"},
        {"[bx+di+127]", "[BX + DI] + d8"},
        {"[bx+di+128]", "[BX + DI] + d16"},
        {"[si-128]", "[SI] + d8"},
        {"[BP+DI]", "[BP + DI]"},
        {"[BP+200]", "[BP] + d16"},
        {"[SI][BX]", "[BX + SI]"},
        // Combinations the 8086 lacks take the first match.
        {"[SI+DI]", "[SI]"},
        {"[BX+BP]", "[BX]"},
        {"[BX+BP+2]", "[BX] + d8"},
        {"'BX'", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(get_EA_pattern(st, c.operand), c.pattern) << c.operand;
    EXPECT_FALSE(st.operand_tests.failed());
}

// A row is mod * 8 + rm: BYTES[SI] gives 2 * 8 + 4 = 20 and AL gives 3 * 8 + 0 = 24. -1 means the
// operand does not fit that size; [BX] states no size and fits both.
TEST_F(EffectiveAddress, RowsBySize)
{
    struct Case {
        const char* operand;
        int word_row;
        int byte_row;
    } cases[] = {
        {"[BX]", 7, 7},
        {"BYTES[SI]", -1, 20},
        {"WORD PTR BYTES[SI]", 20, -1},
        {"TOTAL[DI]", 21, -1},
        {"b.TOTAL[DI]", -1, 21},
        {"AL", -1, 24},
        {"AX", 24, -1},
        {"TOTAL", 6, -1},
        {"b.TOTAL", -1, 6},
        {"BYTES", -1, 6},
        {"w.BYTES", 6, -1},
        {"[1234h]", 6, 6},
        {"ES:[BX+SI]", 0, 0},
        {"es:TOTAL", 6, -1},
        {"BYTE PTR ES:[DI]", -1, 5},
        {"[BX+UNDEFINED]", -1, -1},
        {"UNDEFINED", -1, -1},
        {"5", -1, -1},
        {"START", -1, -1},
        {"DS", -1, -1},
        {"", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_EA_row_word(st, c.operand), c.word_row) << c.operand;
        EXPECT_EQ(get_EA_row_byte(st, c.operand), c.byte_row) << c.operand;
    }
}

TEST_F(EffectiveAddress, RegisterRowDoesNotDependOnEarlierEvaluation)
{
    // Looks up an unknown name first, so that anything this evaluation leaves in st would disturb
    // the register lookup that follows.
    evalExpr(st, "NOWHERE");
    EXPECT_EQ(get_EA_row_word(st, "SI"), 30);
    evalExpr(st, "[UNKNOWN]");
    EXPECT_EQ(get_EA_row_byte(st, "dh"), 30);
}

// An operand without a size, such as [BX], counts as word memory. 1234h without brackets is a
// plain number, so it is refused although [1234h] has a word row.
TEST_F(EffectiveAddress, WordMemoryExcludesRegisters)
{
    EXPECT_TRUE(is_word_memory(st, "[BX]"));
    EXPECT_TRUE(is_word_memory(st, "TOTAL"));
    EXPECT_FALSE(is_word_memory(st, "AX"));
    EXPECT_FALSE(is_word_memory(st, "AL"));
    EXPECT_FALSE(is_word_memory(st, "BYTES"));
    EXPECT_FALSE(is_word_memory(st, "1234h"));
}

// The first argument fills the reg field, as an opcode digit or a register. For CL and [DI-1] that
// is mod 1, reg 1, rm 5, or 4D, then FF. ES:[SI] gives only 04: the segment prefix is not part of
// these bytes.
TEST_F(EffectiveAddress, ModRMAndDisplacementBytes)
{
    struct Case {
        const char* reg;
        const char* operand;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"0", "[BP]", {0x46, 0x00}},
        {"6", "[BX+SI]", {0x30}},
        {"AX", "[BX+5]", {0x47, 0x05}},
        {"3", "AX", {0xD8}},
        {"1", "TOTAL", {0x0E, 0x02, 0x01}},
        {"2", "[SI+300]", {0x94, 0x2C, 0x01}},
        {"CL", "[DI-1]", {0x4D, 0xFF}},
        {"DX", "[BP+DI-129]", {0x93, 0x7F, 0xFF}},
        {"BX", "[1234h]", {0x1E, 0x34, 0x12}},
        {"ES", "ES:[SI]", {0x04}},
        {"7", "bh", {0xFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(make_EA_bytes(st, c.reg, c.operand), c.bytes) << c.reg << " " << c.operand;
}

// Symbols are at 0 in pass 1, so a displacement that names a label appears only later.
TEST_F(EffectiveAddress, DisplacementFollowsTheCurrentPassValue)
{
    // At offset 0 the displacement vanishes and 07 stands alone; at 0300h the operand becomes 87
    // 00 03, so the instruction grows by two bytes between passes.
    define("TABLE", 0, -1);
    EXPECT_EQ(make_EA_bytes(st, "0", "[BX+TABLE]"), (std::vector<uint8_t>{0x07}));
    clear_primary_symbols(st);
    define("TABLE", 0x0300, -1);
    EXPECT_EQ(get_EA_pattern(st, "[BX+TABLE]"), "[BX] + d16");
    EXPECT_EQ(make_EA_bytes(st, "0", "[BX+TABLE]"), (std::vector<uint8_t>{0x87, 0x00, 0x03}));
}

// The next pass's table names the same symbols at other offsets: a remembered row or value that
// followed an offset is worked out again, one that read none still holds.
TEST_F(EffectiveAddress, ANewPassWithTheSameNamesMovesTheDisplacements)
{
    define("TABLE", 4, -1);
    define("V", 0x10, 2);
    EXPECT_EQ(get_EA_row_word(st, "[BX+TABLE]"), getRowIndex("[BX] + d8"));
    EXPECT_EQ(get_EA_row_word(st, "[SI+2]"), getRowIndex("[SI] + d8"));
    EXPECT_EQ(evalExpr(st, "V+1"), 0x11);

    clear_current_symbols(st);
    // Each record is copied by value, so the edits below leave the primary table alone while the
    // new one is filled; promote_symbols then puts the new one in its place.
    for (SymbolRecord r : st.primary_symbols.records()) {
        if (r.name == "TABLE") r.offset = 0x304;
        if (r.name == "V") r.offset = 0x20;
        add_symbol(st, r.name, r.offset, r.size, r.kind, r.segment);
    }
    promote_symbols(st);
    EXPECT_EQ(get_EA_row_word(st, "[BX+TABLE]"), getRowIndex("[BX] + d16"));
    EXPECT_EQ(make_EA_bytes(st, "0", "[BX+TABLE]"), (std::vector<uint8_t>{0x87, 0x04, 0x03}));
    // [SI+2] names no symbol, so its row must be the same as before the promotion.
    EXPECT_EQ(get_EA_row_word(st, "[SI+2]"), getRowIndex("[SI] + d8"));
    EXPECT_EQ(evalExpr(st, "V+1"), 0x21);
}

}  // namespace
