#include <gtest/gtest.h>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "driver/line_results.h"
#include "platform/headless_editor.h"
#include "support/assemble.h"
#include "support/fake_host.h"

namespace {
struct Pass {
    std::vector<bool> replayed;
    std::string bytes;
    std::vector<SymbolRecord> symbols;
    std::vector<std::string> errors, statuses;
};

struct LineResultsTest : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};

    void SetUp() override
    {
        editor.set_text("x");
        st.compiling = true;
    }

    // One pass over the lines from `location`, as the pass loop runs it.
    Pass run(LineResults& results, const std::vector<std::string>& lines, int32_t location = 0x100)
    {
        st.precompiled_lines = lines;
        reset_output(st);
        st.current_symbols.clear();
        st.error_buffer.clear();
        st.status_lines.clear();
        st.location_counter = location;
        results.start_pass();
        Pass pass;
        for (size_t i = 0; i < lines.size(); ++i) {
            st.current_line = int32_t(i);
            pass.replayed.push_back(results.run(st, i, lines[i], dispatch_line));
            st.operand_tests.clear_failed();
        }
        pass.bytes = hex_bytes({st.output_bytes.begin(), st.output_bytes.begin() + st.output_count});
        pass.symbols = st.current_symbols.records();
        pass.errors = numbered_entries(st.error_buffer);
        pass.statuses = st.status_lines;
        return pass;
    }

    // The lookup table with V at `v` and L at `l`, in the same shape every time.
    void lookup(int32_t v, int32_t l)
    {
        SymbolTable table;
        table.append({"V", v, 2, "VAR", "(NOSEG)"});
        table.append({"L", l, -1, "LABEL", "(NOSEG)"});
        table.append({"X", 0, -1, "LABEL", "(NOSEG)"});
        st.primary_symbols = table;
    }
};

TEST_F(LineResultsTest, ALineIsEncodedAgainOnlyWhenWhatItReadChanged)
{
    const std::vector<std::string> lines = {"MOV AX, [V]", "X: NOP", "JMP L", "V DW 5"};
    LineResults results(lines.size());
    lookup(0x300, 0x180);
    const Pass first = run(results, lines);
    EXPECT_EQ(first.replayed, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(first.bytes, "A1 00 03 90 EB 7A 05 00");

    const Pass same = run(results, lines);
    EXPECT_EQ(same.replayed, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(same.bytes, first.bytes);
    EXPECT_EQ(same.symbols, first.symbols);

    // V moved: only the line that names it is encoded again.
    lookup(0x302, 0x180);
    const Pass moved = run(results, lines);
    EXPECT_EQ(moved.replayed, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(moved.bytes, "A1 02 03 90 EB 7A 05 00");

    // Everything starts further on: the jump's distance changes, the label and the variable
    // are defined where they now are, the other bytes stay.
    const Pass shifted = run(results, lines, 0x110);
    EXPECT_EQ(shifted.replayed, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(shifted.bytes, "A1 02 03 90 EB 6A 05 00");
    ASSERT_EQ(shifted.symbols.size(), 2u);
    EXPECT_EQ(shifted.symbols[0].name, "X");
    EXPECT_EQ(shifted.symbols[0].offset, 0x113);
    EXPECT_EQ(shifted.symbols[1].name, "V");
    EXPECT_EQ(shifted.symbols[1].offset, 0x116);
}

TEST_F(LineResultsTest, ProceduresAndSegmentsAreWhatTheirLinesReadAndChange)
{
    // RET reads the procedure's distance; PROC and ENDP change it, so they are encoded each pass.
    const std::vector<std::string> lines = {"P PROC FAR", "RET", "P ENDP", "RET"};
    LineResults results(lines.size());
    lookup(0, 0);
    const Pass first = run(results, lines);
    EXPECT_EQ(first.bytes, "CB C3");
    const Pass second = run(results, lines);
    EXPECT_EQ(second.replayed, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(second.bytes, "CB C3");
    EXPECT_EQ(second.symbols, first.symbols);
}

TEST_F(LineResultsTest, AReplayedLineGivesItsMessagesAgain)
{
    const std::vector<std::string> lines = {"ASSUME CS:CODE", "FOO BAR", "MOV AL, 300"};
    LineResults results(lines.size());
    lookup(0, 0);
    const Pass first = run(results, lines);
    ASSERT_GE(first.errors.size(), 2u);
    ASSERT_EQ(first.statuses.size(), 1u);
    const size_t shown_before = host.status.size();
    const Pass second = run(results, lines);
    EXPECT_EQ(second.replayed, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(second.errors, first.errors);
    EXPECT_EQ(second.statuses, first.statuses);
    EXPECT_EQ(host.status.size(), shown_before + 1);  // the host hears of a replayed status too
}

TEST_F(LineResultsTest, AWholeCompilationSettlesAsBefore)
{
    // Forward jumps that shrink pass by pass, with a call and a variable after all of them.
    std::vector<std::string> lines = {"ORG 100h"};
    for (int i = 0; i < 300; ++i) {
        lines.push_back("B" + std::to_string(i) + ": MOV AX, [W]");
        lines.push_back("CALL Q");
        lines.push_back("JMP B" + std::to_string(i + 1));
    }
    lines.insert(lines.end(), {"B300: RET", "Q: RET", "W DW 7"});
    auto a = assemble_lines(lines);
    ASSERT_TRUE(a->errors.empty()) << testing::PrintToString(a->errors);
    EXPECT_EQ(a->status.front().rfind("Compiled in 5 passes.", 0), 0u) << a->status.front();
    // Every block is 8 bytes once every JMP is short.
    ASSERT_EQ(a->bytes.size(), 300u * 8 + 1 + 1 + 2);
    const uint16_t w = 0x100 + 300 * 8 + 2;
    for (int i = 0; i < 300; ++i) {
        const size_t at = size_t(i) * 8;
        EXPECT_EQ(a->bytes[at], 0xA1);
        EXPECT_EQ(a->bytes[at + 1] | a->bytes[at + 2] << 8, w) << i;
        const int call_end = 0x100 + i * 8 + 6;
        EXPECT_EQ(uint16_t(a->bytes[at + 4] | a->bytes[at + 5] << 8), uint16_t(0x100 + 300 * 8 + 1 - call_end)) << i;
        EXPECT_EQ(a->bytes[at + 6], 0xEB);
        EXPECT_EQ(a->bytes[at + 7], 0x00);
    }
}
}  // namespace
