#include "output/data_definitions.h"

#include "encoding/operand_text.h"
#include "numbers/symbol_table.h"
#include "output_fixture.h"
#include "support/assemble.h"

namespace {

struct DataCase {
    const char* line;
    const char* bytes;
    const char* error;  // "" when the line is accepted
};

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
};

class DataDefinitions : public OutputFixture, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataDefinitions, EmitsItemsAndReportsBadOnes)
{
    const DataCase& c = GetParam();
    std::string line = c.line;
    if (to_upper(" " + line + " ").find(" DW ") != std::string::npos) process_DW(st, line);
    else process_DB(st, line);
    EXPECT_EQ(hex_bytes(image()), c.bytes);
    EXPECT_EQ(st.location_counter, st.output_count);
    if (*c.error) EXPECT_EQ(errors(), std::vector<std::string>{c.error});
    else EXPECT_TRUE(errors().empty()) << errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Items, DataDefinitions, ::testing::ValuesIn(kDataCases));

class DataVariables : public OutputFixture {};

TEST_F(DataVariables, NamedLinesDefineVariablesAtTheirSegmentOffset)
{
    st.segment_name = "DSEG";
    st.segment_start = 0x20;
    st.location_counter = 0x25;
    process_DB(st, "MSG DB 'Hi', 0");
    process_DW(st, "table dw 1, 2");
    process_DB(st, "DB 7");
    process_DB(st, "MYDB DB 'A'");
    process_DB(st, "EMPTY DB");

    const auto& r = st.current_symbols.records();
    ASSERT_EQ(r.size(), 4u);
    const SymbolRecord expected[] = {{"MSG", 5, 1, "VAR", "DSEG"},
                                     {"TABLE", 8, 2, "VAR", "DSEG"},
                                     {"MYDB", 13, 1, "VAR", "DSEG"},
                                     {"EMPTY", 14, 1, "VAR", "DSEG"}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i], expected[i]) << r[i].name;
}

TEST_F(DataVariables, StoppedCompilationEmitsNothing)
{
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
    EXPECT_EQ(st.output_count, 20001);
    std::string open = "DB '" + std::string(100000, 'a');
    process_DB(st, open);
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
