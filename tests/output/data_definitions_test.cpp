/*
 * Checks how data lines become bytes, variable records, relocations and error texts.
 * data_line_directive recognises the directive, and process_data then works through the items,
 * writing to the shared assembler state. The parameterised test runs one line per row and compares
 * bytes and errors; the DataVariables tests first set the segment, counters and symbols by hand,
 * because offsets and far pointers depend on them. A refused value is generally replaced by zeros
 * of its size, so that the items behind it keep their place.
 */
#include "output/data_definitions.h"

#include "encoding/operand_text.h"
#include "numbers/symbol_table.h"
#include "output_fixture.h"
#include "preprocess/data_directives.h"
#include "support/assemble.h"

namespace {

struct DataCase {
    const char* line;
    // Expected output as hex pairs separated by blanks; words and dwords appear low byte first.
    const char* bytes;
    const char* error;  // "" when the line is accepted
};

// Values are checked after evaluation: 0FFFFh fits a byte as -1, while 256 is reported and emits
// 00. An empty item emits nothing, but ? emits zeros. An undefined name is reported and the rest
// still counts, so 1+NOSUCH gives 01. In words the first character is the high byte: 'AB' OR 2020h
// is 4142h OR 2020h = 6162h, stored 62 61. The whole expression before DUP is the count, so 1+1
// DUP(9) gives two bytes; a bad count emits nothing, though items before it stay.
const DataCase kDataCases[] = {
    {"MSG DB 'Hi', 0Dh, 0Ah, '$'", "48 69 0D 0A 24", ""},
    {"DB -1", "FF", ""},
    {"DB 0FFFFh", "FF", ""},
    {"DB 256", "00", "Cannot convert word to byte!"},
    {"DB 1, 300, 2", "01 00 02", "Cannot convert word to byte!"},
    {"DB \"it's\"", "69 74 27 73", ""},
    {"DB 'it''s'", "69 74 27 27 73", ""},
    {"DB 'a,b'", "61 2C 62", ""},
    {"DB 'a', \"b'c\"", "61 62 27 63", ""},
    {"DB 1,,2", "01 02", ""},
    {"DB ?, 5", "00 05", ""},
    {"X DB", "", ""},
    {"MYDB DB 'A'", "41", ""},
    // A quoted character inside an expression is its code.
    {"db 'A'+1", "42", ""},
    {"DB 'A'+1, 5", "42 05", ""},
    {"DB 1+'A', '0'+9", "42 39", ""},
    {"DB 'AB'+1", "00", "Cannot convert word to byte!"},
    {"X DB 'abc", "00", "Unterminated string: 'abc"},
    // The items behind an unclosed quote are still read, even after a comma.
    {"DB ', 5", "05", "Unterminated string: ', 5"},
    {"DW 1234h", "34 12", ""},
    {"DW -2", "FE FF", ""},
    {"W dw 'AB'", "42 41", ""},
    {"DW 'A'", "41 00", ""},
    {"DW ?", "00 00", ""},
    {"DW 'ABC'", "00 00", "Cannot convert to 16 bit value: 'ABC'"},
    {"DW 1, 2", "01 00 02 00", ""},
    {"DW 'A'+1, 1+'a', 'AB' OR 2020h", "42 00 62 00 62 61", ""},
    {"DB 1+NOSUCH", "01", "Undefined name in data: 1+NOSUCH"},
    {"DW 2*AX", "02 00", "Undefined name in data: 2*AX"},
    {"DD 1+NOSUCH", "01 00 00 00", "Undefined name in data: 1+NOSUCH"},
    // Dwords: 32-bit values in every radix, strings of up to four characters (the first the
    // most significant, as in a word), unset items.
    {"DD 12345678h", "78 56 34 12", ""},
    {"dd -1, ?", "FF FF FF FF 00 00 00 00", ""},
    {"DD 4294967295, 37777777777o", "FF FF FF FF FF FF FF FF", ""},
    {"DD 10000000000000000000000000000001b", "01 00 00 80", ""},
    {"DD 1 SHL 20, 10000h+2", "00 00 10 00 02 00 01 00", ""},
    {"DD 'AB', 'ABCD'", "42 41 00 00 44 43 42 41", ""},
    {"DD 'ABCDE'", "00 00 00 00", "Cannot convert to 32 bit value: 'ABCDE'"},
    {"DD 'A'+1", "42 00 00 00", ""},
    // Typed data: the same items by their size words, named or not.
    {"count WORD 5", "05 00", ""},
    {"SWORD -1, 2", "FF FF 02 00", ""},
    {"arr BYTE 3 DUP(0)", "00 00 00", ""},
    {"sbyte -128, 'a'", "80 61", ""},
    {"X DWORD 7", "07 00 00 00", ""},
    {"SDWORD -2", "FE FF FF FF", ""},
    // Operator words in items.
    {"DB HIGH 1234h, LOW 1234h, 7 MOD 4, 1 SHL 7, 80h SHR 3", "12 34 03 80 10", ""},
    {"DW 3 EQ 3, 3 NE 3, NOT 0, 0F0h AND 3Ch OR 1", "FF FF 00 00 FF FF 31 00", ""},
    // DUP: the items count times, nested, strings, unset, with the list around them.
    {"DB 3 DUP(0)", "00 00 00", ""},
    {"DB 3 DUP (0)", "00 00 00", ""},
    {"DB 1, 2, 2 DUP(7)", "01 02 07 07", ""},
    {"DB 2 DUP('AB')", "41 42 41 42", ""},
    {"DB 2 DUP(1,2)", "01 02 01 02", ""},
    {"DB 2 DUP(')')", "29 29", ""},
    {"DB 2 DUP(3 DUP(1))", "01 01 01 01 01 01", ""},
    {"DB 2 DUP(3 DUP(1,2),0)", "01 02 01 02 01 02 00 01 02 01 02 01 02 00", ""},
    {"db 2 dup(1), 5", "01 01 05", ""},
    {"DB 1+1 DUP(9)", "09 09", ""},
    {"DB 0 DUP(5), 1", "01", ""},
    {"DB 4 DUP(?)", "00 00 00 00", ""},
    {"DW 2 DUP(1234h, ?)", "34 12 00 00 34 12 00 00", ""},
    {"DD 2 DUP(1)", "01 00 00 00 01 00 00 00", ""},
    {"DB 2 DUP(256)", "00 00", "Cannot convert word to byte!"},
    {"DB -2 DUP(5)", "", "DUP count is negative: -2"},
    {"DB 5 DUP 0", "", "DUP syntax error!"},
    {"DB FOO DUP(1)", "", "DUP Cannot be evaluated (value maybe too big)! FOO"},
    {"DB 1, 99999 DUP(1)", "01", "DUP Cannot be evaluated (value maybe too big)! 99999"},
};

// OutputFixture is already a gtest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DataDefinitions : public OutputFixture, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataDefinitions, EmitsItemsAndReportsBadOnes)
{
    const DataCase& c = GetParam();
    std::string line = c.line;
    const DataDirective d = data_line_directive(line);
    // A line that is not recognised as data ends the row here, before process_data gets an empty
    // directive.
    ASSERT_TRUE(d) << line;
    process_data(st, line, d);
    EXPECT_EQ(hex_bytes(image()), c.bytes);
    // Both counters must advance together, on refused items too, or later offsets would no longer
    // match the bytes.
    EXPECT_EQ(st.location_counter, st.output_count);
    // The whole list is compared, so a bad item must be reported exactly once.
    if (*c.error) EXPECT_EQ(errors(), std::vector<std::string>{c.error});
    else EXPECT_TRUE(errors().empty()) << errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Items, DataDefinitions, ::testing::ValuesIn(kDataCases));

class DataVariables : public OutputFixture {
protected:
    // Takes the directive from the line itself, so one test can mix DB, DW, DD and the typed
    // words.
    void process_data_line(const std::string& line) { process_data(st, line, data_line_directive(line)); }
};

TEST_F(DataVariables, NamedLinesDefineVariablesAtTheirSegmentOffset)
{
    st.segment_name = "DSEG";
    st.segment_start = 0x20;
    // A variable's offset is location_counter - segment_start, here 25h - 20h = 5. MSG takes 3
    // bytes, so TABLE is at 8; its two words lead to 12, and the unnamed byte moves MYDB to 13.
    st.location_counter = 0x25;
    process_DB(st, "MSG DB 'Hi', 0");
    process_DW(st, "table dw 1, 2");
    process_DB(st, "DB 7");
    process_DB(st, "MYDB DB 'A'");
    process_DB(st, "EMPTY DB");

    const auto& r = st.current_symbols.records();
    ASSERT_EQ(r.size(), 4u);
    // Names are stored in capitals. The last two fields are the item counts; EMPTY has no items,
    // yet is still defined at the offset of whatever follows.
    const SymbolRecord expected[] = {{"MSG", 5, 1, "VAR", "DSEG", 3, 1},
                                     {"TABLE", 8, 2, "VAR", "DSEG", 2, 1},
                                     {"MYDB", 13, 1, "VAR", "DSEG", 1, 1},
                                     {"EMPTY", 14, 1, "VAR", "DSEG", 0, 0}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i], expected[i]) << r[i].name;
}

TEST_F(DataVariables, ItemCountsAreKeptForLengthofAndLength)
{
    process_data_line("A DW 1, 2, 3");
    process_data_line("B DB 'hello', 0");
    process_data_line("C DD 4 DUP(0), 1");
    process_data_line("D BYTE 2 DUP(3 DUP(1, 2), 0)");
    process_data_line("E DB 5, 10 DUP(0)");
    const auto& r = st.current_symbols.records();
    ASSERT_EQ(r.size(), 5u);
    // The first number counts the units with every DUP expanded, the second belongs to the first
    // item alone: 1, or its outermost DUP count. A string counts one unit per character, but 1 as
    // first item. For D this is 2 * (3 * 2 + 1) = 14 units and a first count of 2.
    const std::pair<int, int> counts[] = {{3, 1}, {6, 1}, {5, 4}, {14, 2}, {11, 1}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r[i].items, counts[i].first) << r[i].name;
        EXPECT_EQ(r[i].first_items, counts[i].second) << r[i].name;
    }
    // The size is that of one unit, not of the whole variable.
    EXPECT_EQ(r[2].size, 4);
}

TEST_F(DataVariables, DwordOfAnAddressIsAFarPointerWithItsSegmentRelocated)
{
    add_primary_symbol(st, "CSEG", 2, -5, "SEGMENT", "(ITSELF)");
    add_primary_symbol(st, "START", 0x10, -1, "LABEL", "CSEG");
    add_primary_symbol(st, "DSEG", 5, -5, "SEGMENT", "(ITSELF)");
    add_primary_symbol(st, "MSG", 4, 1, "VAR", "DSEG");
    add_primary_symbol(st, "ENDMSG", 9, 1, "VAR", "DSEG");
    st.output_type = type_EXE;
    st.segment_name = "DSEG";
    // With both counters at 50h the first item has offset 0, so the relocation offsets below can
    // be read straight from the byte positions.
    st.segment_start = 0x50;
    st.location_counter = 0x50;
    process_data_line("P DD START, MSG+2, CSEG");
    // Each dword holds an offset word, then a segment word: START is 10h in segment 2, MSG+2 is 4
    // + 2 = 6 in segment 5, and a bare segment name has offset 0.
    EXPECT_EQ(hex_bytes(image()), "10 00 02 00 06 00 05 00 00 00 02 00");
    // Entries are hex texts of offset and segment start. They point at the segment words, two
    // bytes into each dword: 2, 6 and 0Ah.
    EXPECT_EQ(st.relocation_table, (std::vector<std::string>{"2 50", "6 50", "A 50"}));
    // A difference of addresses, an OFFSET and a plain number are numbers.
    st.relocation_table.clear();
    reset_output(st);
    // ENDMSG-MSG is 9 - 4 = 5; the segment cancels out, so nothing depends on the load address.
    process_data_line("DD ENDMSG-MSG, OFFSET MSG, 5");
    EXPECT_EQ(hex_bytes(image()), "05 00 00 00 04 00 00 00 05 00 00 00");
    EXPECT_TRUE(st.relocation_table.empty());
    EXPECT_TRUE(errors().empty());
    // Where nothing relocates, the segment word cannot be known.
    st.output_type = type_COM;
    process_data_line("DD START");
    EXPECT_TRUE(st.relocation_table.empty());
    EXPECT_EQ(errors(), std::vector<std::string>{"A far pointer into the program needs an EXE: START"});
}

TEST_F(DataVariables, SegmentWordsInADupAreRelocatedInEveryCopy)
{
    st.segment_names = {"DSEG"};
    st.output_type = type_EXE;
    add_primary_symbol(st, "DSEG", 3, -5, "SEGMENT", "(ITSELF)");
    add_primary_symbol(st, "MSG", 4, 1, "VAR", "DSEG");
    st.segment_name = "DSEG";
    st.segment_start = 0x30;
    st.location_counter = 0x30;
    // One copy is four bytes long, so its segment word lies at 0, 4 and 8. These 12 bytes are
    // followed by two far pointers at 0Ch and 10h, whose segment words lie at 0Eh and 12h.
    process_data_line("DW 3 DUP(DSEG, 0)");
    process_data_line("DD 2 DUP(MSG)");
    EXPECT_EQ(hex_bytes(image()), "03 00 00 00 03 00 00 00 03 00 00 00 04 00 03 00 04 00 03 00");
    EXPECT_EQ(st.relocation_table, (std::vector<std::string>{"0 30", "4 30", "8 30", "E 30", "12 30"}));
    // A group too large for the segment leaves neither bytes nor relocations behind.
    process_data_line("DW 40000 DUP(DSEG)");
    EXPECT_EQ(st.relocation_table.size(), 5u);
    // Still the 12 + 8 bytes from before: 40000 words would need 80000 bytes.
    EXPECT_EQ(st.output_count, 20);
}

TEST_F(DataVariables, DollarIsTheOffsetOfTheItem)
{
    st.segment_start = 0x10;
    // The first $ is 18h - 10h = 8. The second item starts two bytes later, so $+1 is 0Ah + 1 =
    // 0Bh.
    st.location_counter = 0x18;
    const uint64_t reads = st.location_reads;
    process_data_line("DW $, $+1");
    // The quoted dollar is the character 24h at offset 0Ch. In the DUP, $ is the offset where the
    // group starts, 0Dh, and both copies get that value.
    process_data_line("DB '$', 2 DUP($ AND 0FFh)");
    EXPECT_EQ(hex_bytes(image()), "08 00 0B 00 24 0D 0D");
    // Evaluating $ must be counted in location_reads; the bytes alone would not show it.
    EXPECT_GT(st.location_reads, reads);
}

TEST_F(DataVariables, StoppedCompilationEmitsNothing)
{
    // With compiling off, data lines must leave the output untouched.
    st.compiling = false;
    process_DB(st, "DB 1, 2, 3");
    process_DW(st, "DW 1, 2, 3");
    EXPECT_EQ(st.output_count, 0);
}

TEST_F(DataVariables, HugeItemListsAreHandled)
{
    std::string line = "BIG DB 1";
    for (int i = 0; i < 20000; ++i) line += ",'x'";
    process_DB(st, line);
    // The leading 1 plus 20000 one-character strings.
    EXPECT_EQ(st.output_count, 20001);
    std::string open = "DB '" + std::string(100000, 'a');
    process_DB(st, open);
    // An unclosed string is one error, however many characters follow the quote.
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
