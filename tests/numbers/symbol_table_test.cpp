/*
 * Checks how symbols are recorded, looked up and compared, and the scan that fills the lookup
 * table before the passes. add_primary_symbol writes to the table that lookups read, add_symbol
 * writes to the current one, and promote_symbols carries the current records over into the lookup
 * table. The scan tests either assemble whole sources or run the first scan alone on prepared
 * lines.
 */
#include <gtest/gtest.h>

#include "driver/asm_state.h"
#include "driver/symbol_scan.h"
#include "numbers/symbol_table.h"
#include "platform/headless_editor.h"
#include "support/assemble.h"
#include "support/fake_host.h"

namespace {
struct SymbolTableTest : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor;
    // Must stay the last member: it is built from host and editor, and members are initialised in
    // order of declaration.
    AsmState st{host, editor};
};

TEST_F(SymbolTableTest, LookupsCleanTheTextAndTakeTheEarliestDefinition)
{
    add_primary_symbol(st, "a", 0x10, 2, "VAR", "(NOSEG)");
    add_primary_symbol(st, "B", 0x12, 1, "VAR", "(NOSEG)");
    add_primary_symbol(st, "msg", 0x20, 1, "VAR", "(NOSEG)");
    add_primary_symbol(st, "Start", 0x30, -1, "FAR", "CSEG");
    add_primary_symbol(st, "MSG", 0x99, 1, "VAR", "(NOSEG)");  // a second MSG is never found

    // The order of definition decides, not the order in the text: A has size 2, and B, though
    // written first, has size 1.
    EXPECT_EQ(get_symbol_size(st, "[B+A]"), 2);  // A was defined first
    EXPECT_EQ(get_symbol_size(st, "[MSG+1]"), 1);
    EXPECT_EQ(get_symbol_size(st, "es:msg"), 1);
    EXPECT_EQ(get_symbol_size(st, "   "), 0);
    EXPECT_EQ(get_symbol_size(st, "NOPE"), 0);
    EXPECT_EQ(get_var_offset(st, "MSG", false), 0x20);
    EXPECT_EQ(get_var_offset(st, "ES:MSG", false), 0x20);
    EXPECT_EQ(get_var_offset(st, "byte ptr msg", false), 0x20);
    // A missing name gives the same 0 as a symbol at offset 0, so the offset alone does not show
    // whether the name exists.
    EXPECT_EQ(get_var_offset(st, "missing", false), 0);
    EXPECT_EQ(get_parameter_from_symbol_table(st, "start", 3), "FAR");
    EXPECT_EQ(get_parameter_from_symbol_table(st, "start", 4), "CSEG");
    // Fields are picked by index and returned as text, the offset in decimal: 30h is "48". An
    // index past the segment field gives an empty string.
    EXPECT_EQ(get_parameter_from_symbol_table(st, "start", 1), "48");
    EXPECT_EQ(get_parameter_from_symbol_table(st, "start", 5), "");
    EXPECT_EQ(get_parameter_from_symbol_table(st, "", 0), "");
}

TEST_F(SymbolTableTest, TablesCompareOnlyOverTheLookupTablesRecords)
{
    EXPECT_TRUE(symbol_tables_equal(st));  // empty lookup table
    add_primary_symbol(st, "X", 0, -1, "LABEL", "(NOSEG)");
    // The same name at offset 4 instead of 0 is enough to make the tables differ.
    add_symbol(st, "X", 4, -1, "LABEL", "(NOSEG)");
    EXPECT_FALSE(symbol_tables_equal(st));
    promote_symbols(st);
    add_symbol(st, "Y", 6, -1, "LABEL", "(NOSEG)");
    EXPECT_TRUE(symbol_tables_equal(st));  // records beyond the lookup table are not compared
    clear_current_symbols(st);
    EXPECT_TRUE(symbol_tables_equal(st));  // a shorter current table counts as equal
}

TEST(SymbolScan, DuplicateLabelsStopBeforeThePasses)
{
    auto a = assemble_lines({"start:", "START:", "NOP"});
    ASSERT_EQ(a->errors.size(), 1u);
    EXPECT_EQ(a->errors[0], "(2) Duplicate declaration of: START");
    EXPECT_TRUE(a->bytes.empty());
    // The closing status line must not appear either, as the run ends before any code is produced.
    for (const auto& s : a->status) EXPECT_EQ(s.find("Compiled in"), std::string::npos);
}

TEST(SymbolScan, FirstScanRecordsEveryKindWithOffsetZero)
{
    FakeHost host;
    HeadlessEditor editor;
    AsmState st(host, editor);
    st.precompiled_lines = {"CSEG SEGMENT", "MAIN PROC FAR", "L1: NOP", "V DB 1", "W DW 2", "X : NOP", "ES: MOVSB"};
    // Only the scan runs here, so no addresses are known yet: offsets are 0, and MAIN has no
    // segment although it stands inside CSEG.
    build_primary_symbol_table(st);
    const auto& r = st.primary_symbols.records();
    // Seven lines give six records, because "ES:" is a segment prefix and not a label.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0], (SymbolRecord{"CSEG", 0, -5, "SEGMENT", "(ITSELF)"}));
    EXPECT_EQ(r[1], (SymbolRecord{"MAIN", 0, -1, "FAR", "(NOSEG)"}));
    EXPECT_EQ(r[2], (SymbolRecord{"L1", 0, -1, "LABEL", "(NOSEG)"}));
    EXPECT_EQ(r[3], (SymbolRecord{"V", 0, 1, "VAR", "(NOSEG)"}));
    EXPECT_EQ(r[4], (SymbolRecord{"W", 0, 2, "VAR", "(NOSEG)"}));
    EXPECT_EQ(r[5].name, "X ");  // the blank before the colon stays part of the name
}
}  // namespace
