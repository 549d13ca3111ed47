/*
 * Checks how operand text is read: which size prefixes and segment overrides are recognised and
 * removed, which override bytes are written, and whether the rest is an immediate of a given size
 * or a simple variable. The prefix and override tests work on plain strings. The others need the
 * fixture's state, because the answer depends on the defined symbols, the output buffer or the
 * failure flag in st.operand_tests.
 */
#include <gtest/gtest.h>

#include "encoding/operand_kinds.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "numbers/asm_fixture.h"

namespace {

TEST(SizePrefix, StrippedInEverySpelling)
{
    // A prefix is removed only when an operand follows it, so a lone "BYTE" stays as it is. PTR
    // may be missing, and it may also stand without a size.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"BYTE PTR [BX]", "[BX]"},
        {"byte ptr[BX]", "[BX]"},
        {"b.[BX]", "[BX]"},
        {"BYTE [BX]", "[BX]"},
        {"WORD[BX]", "[BX]"},
        {"WORD PTR ES:[DI]", "ES:[DI]"},
        {"PTR VAR", "VAR"},
        {"w. VAR", "VAR"},
        {"VAR", "VAR"},
        {"", ""},
        {"BYTE", "BYTE"},
    };
    for (const auto& c : cases) EXPECT_EQ(strip_size_prefix(c.in), c.out) << c.in;
    EXPECT_TRUE(has_BYTE_prefix("byte[bx]"));
    EXPECT_TRUE(has_BYTE_prefix("B.5"));
    EXPECT_FALSE(has_BYTE_prefix("BYTES"));
    EXPECT_TRUE(has_WORD_prefix("word ptr x"));
    EXPECT_FALSE(has_WORD_prefix("WORDX"));
}

TEST(SegmentOverride, RecognisedAndStripped)
{
    EXPECT_EQ(segment_override_of("es : [di]"), "ES");
    EXPECT_EQ(segment_override_of("cs:[bx]"), "CS");
    EXPECT_EQ(segment_override_of("[bx]"), "");
    // A colon is not enough: the name before it must be a segment register. A segment register
    // without a colon is not an override either.
    EXPECT_EQ(segment_override_of("AX:[bx]"), "");
    EXPECT_EQ(segment_override_of("ES"), "");
    EXPECT_EQ(strip_segment_override("es: [di]"), "[di]");
    EXPECT_EQ(strip_segment_override("es : [di]"), "[di]");
    EXPECT_EQ(strip_segment_override("DS:VAR"), "VAR");
    EXPECT_EQ(strip_segment_override("ES"), "ES");
    EXPECT_EQ(strip_segment_override("VAR:X"), "VAR:X");
    EXPECT_EQ(strip_segment_override(""), "");
}

using Operands = AsmFixture;

TEST_F(Operands, OverrideBytePrecedesTheInstruction)
{
    // DS is already the default segment for [SI], so no byte is written and the result is false,
    // the same as with no override at all.
    EXPECT_FALSE(emit_segment_override(st, "DS:[SI]"));
    EXPECT_FALSE(emit_segment_override(st, "[SI]"));
    EXPECT_EQ(st.output_count, 0);
    // A size prefix in front of the override must not hide it. The bytes are appended in call
    // order, and the location counter moves along with them.
    EXPECT_TRUE(emit_segment_override(st, "byte ptr cs:[bx]"));
    EXPECT_TRUE(emit_segment_override(st, "ES:[DI]"));
    EXPECT_TRUE(emit_segment_override(st, "w. ss:[bp]"));
    ASSERT_EQ(st.output_count, 3);
    EXPECT_EQ(st.output_bytes[0], 0x2E);
    EXPECT_EQ(st.output_bytes[1], 0x26);
    EXPECT_EQ(st.output_bytes[2], 0x36);
    EXPECT_EQ(st.location_counter, 3);
}

TEST_F(Operands, ImmediateSizes)
{
    define("START", 0x1234, -1);
    define("NEAR1", 0x12, -1);
    // A label counts as an immediate through its offset: START (1234h) is only a word, while NEAR1
    // (12h) fits every size. An explicit size prefix overrules the value, so w.5 is not a byte.
    // 0FFFFh passes the signed test because as 16 bits it is -1.
    struct Case {
        const char* text;
        bool byte;
        bool signed_byte;
        bool word;
    } cases[] = {
        {"255", true, false, true},       {"-128", true, true, true},    {"127", true, true, true},
        {"128", true, false, true},       {"256", false, false, true},   {"-129", false, false, true},
        {"b.200", true, false, false},    {"w.5", false, false, true},   {"BYTE 5", true, false, false},
        {"WORD 300", false, false, true}, {"0FFFFh", false, true, true}, {"START", false, false, true},
        {"NEAR1", true, true, true},      {"[5]", false, false, false},  {"AX", false, false, false},
        {"10000h", false, false, true},   {"5/0", false, false, true},
    };
    for (const auto& c : cases) {
        // The flag is raised first so that the byte tests must clear it, not merely leave it
        // alone. The word test starts with it clear, so there the check is only that it stays
        // clear.
        st.operand_tests.apply(FlagEffect::Raised);
        EXPECT_EQ(is_immediate_byte(st, c.text), c.byte) << c.text;
        EXPECT_FALSE(st.operand_tests.failed()) << c.text;
        st.operand_tests.apply(FlagEffect::Raised);
        EXPECT_EQ(is_signed_byte(st, c.text), c.signed_byte) << c.text;
        EXPECT_FALSE(st.operand_tests.failed()) << c.text;
        EXPECT_EQ(is_immediate_word(st, c.text), c.word) << c.text;
        EXPECT_FALSE(st.operand_tests.failed()) << c.text;
    }
}

TEST_F(Operands, SimpleVariables)
{
    define("TOTAL", 0x10, 2);
    define("FLAG", 0x12, 1);
    define("START", 0x100, -1);
    // Brackets change the answer for numbers and labels: [1234h] and [START] are memory, while
    // 1234h and START are not. A register anywhere, as in TOTAL[BX], rules the operand out.
    struct Case {
        const char* text;
        bool simple;
    } cases[] = {
        {"TOTAL", true},      {"TOTAL+2", true}, {"ES:TOTAL", true}, {"WORD PTR TOTAL", true},
        {"[TOTAL]", true},    {"[1234h]", true}, {"1234h", false},   {"START", false},
        {"TOTAL[BX]", false}, {"[BX]", false},   {"", false},        {"OFFSET TOTAL", false},
        {"AX", false},        {"ds", false},     {"5", false},       {"UNKNOWN", false},
        {"[START]", true},    {"b.FLAG", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_simple_variable(st, c.text), c.simple) << c.text;

    const TableLookup lookup(st.primary_symbols);
    EXPECT_EQ(test_variable(lookup, "FLAG").size, 1);
    const VariableTest literal_last = test_variable(lookup, "[TOTAL+1]");
    ASSERT_TRUE(literal_last.is_variable);
    EXPECT_EQ(literal_last.size, 0) << "the size of the last word examined, the literal";
}

}  // namespace
