#include <gtest/gtest.h>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "driver/line_results.h"
#include "platform/headless_editor.h"
#include "support/assemble.h"
#include "support/fake_host.h"

namespace {
constexpr LineRun E = LineRun::Encoded, R = LineRun::Replayed, P = LineRun::Patched;

struct Pass {
    std::vector<LineRun> runs;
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
            pass.runs.push_back(results.run(st, i, lines[i], dispatch_line));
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
    const std::vector<std::string> lines = {"MOV AX, [V]", "X: NOP", "JMP L", "V DW 5", "ADD AX, V"};
    LineResults results(lines.size());
    lookup(0x300, 0x180);
    const Pass first = run(results, lines);
    EXPECT_EQ(first.runs, (std::vector<LineRun>{E, E, E, E, E}));
    EXPECT_EQ(first.bytes, "A1 00 03 90 EB 7A 05 00 03 06 00 03");

    const Pass same = run(results, lines);
    EXPECT_EQ(same.runs, (std::vector<LineRun>{R, R, R, R, R}));
    EXPECT_EQ(same.bytes, first.bytes);
    EXPECT_EQ(same.symbols, first.symbols);

    // V moved: the lines that write its address take the new one in place.
    lookup(0x302, 0x180);
    const Pass moved = run(results, lines);
    EXPECT_EQ(moved.runs, (std::vector<LineRun>{P, R, R, R, P}));
    EXPECT_EQ(moved.bytes, "A1 02 03 90 EB 7A 05 00 03 06 02 03");

    // Everything starts further on: the jump's distance is worked out anew, the label and the
    // variable are defined where they now are, the other bytes stay.
    const Pass shifted = run(results, lines, 0x110);
    EXPECT_EQ(shifted.runs, (std::vector<LineRun>{R, R, P, R, R}));
    EXPECT_EQ(shifted.bytes, "A1 02 03 90 EB 6A 05 00 03 06 02 03");
    ASSERT_EQ(shifted.symbols.size(), 2u);
    EXPECT_EQ(shifted.symbols[0].name, "X");
    EXPECT_EQ(shifted.symbols[0].offset, 0x113);
    EXPECT_EQ(shifted.symbols[1].name, "V");
    EXPECT_EQ(shifted.symbols[1].offset, 0x116);
}

TEST_F(LineResultsTest, APatchKeepsTheFormTheEncoderChose)
{
    // Near the edge of a short jump's reach: the patch holds while the form does, and the line is
    // encoded again once the other form is due.
    const std::vector<std::string> lines = {"JMP L", "JNZ L", "CALL L", "JMP NEAR L", "JMP L+3", "MOV AX, [V+2]"};
    LineResults results(lines.size());
    lookup(0x300, 0x170);
    EXPECT_EQ(run(results, lines).bytes, "EB 6E 75 6C E8 69 00 E9 66 00 EB 67 A1 02 03");

    lookup(0x300, 0x172);
    const Pass within = run(results, lines);
    EXPECT_EQ(within.runs, (std::vector<LineRun>{P, P, P, P, P, R}));
    EXPECT_EQ(within.bytes, "EB 70 75 6E E8 6B 00 E9 68 00 EB 69 A1 02 03");

    // L is out of the short reach of the first JMP now and of JNZ's; an address plus a constant
    // was never patched, only replayed while V stayed.
    lookup(0x304, 0x190);
    const Pass beyond = run(results, lines);
    EXPECT_EQ(beyond.runs, (std::vector<LineRun>{E, E, P, P, E, E}));
    EXPECT_EQ(beyond.errors.size(), 1u);  // the conditional jump is out of range

    // Further away still: every form holds, and so does the report of the conditional jump.
    lookup(0x304, 0x1A0);
    const Pass further = run(results, lines);
    EXPECT_EQ(further.runs, (std::vector<LineRun>{P, P, P, P, P, R}));
    EXPECT_EQ(further.errors, beyond.errors);

    // Back in reach of the short form: the near JMP is encoded again to become short.
    lookup(0x304, 0x150);
    const Pass back = run(results, lines);
    EXPECT_EQ(back.runs[0], E);
    EXPECT_EQ(back.bytes.substr(0, 5), "EB 4E");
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
    EXPECT_EQ(second.runs, (std::vector<LineRun>{E, R, E, R}));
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
    EXPECT_EQ(second.runs, (std::vector<LineRun>{R, R, R}));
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
