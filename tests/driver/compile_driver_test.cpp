/*
 * Sources are assembled whole, and the outcome is checked from outside: emitted bytes, numbered
 * errors, status lines, symbol offsets and the editor's selected line. Most tests go through
 * assemble or assemble_lines and read the Assembly they get back. The tests of the compiling flag
 * call compile_source on a state they hold themselves, because they must change that flag before
 * or during the run.
 */
#include <gtest/gtest.h>

#include "driver/compile_driver.h"
#include "support/assemble.h"

namespace {
// Matches only the start of a line, because the line that reports the passes goes on with the time
// spent, which differs between runs.
bool has_status(const Assembly& a, const std::string& prefix)
{
    for (const auto& s : a.status)
        if (s.rfind(prefix, 0) == 0) return true;
    return false;
}

int count_status(const Assembly& a, const std::string& text)
{
    int n = 0;
    for (const auto& s : a.status) n += s == text;
    return n;
}

TEST(CompileDriver, EmptyTextOnlyShowsAMessage)
{
    auto a = assemble("");
    EXPECT_EQ(a->host.messages, std::vector<std::string>{"No code to compile!"});
    EXPECT_TRUE(a->status.empty());
    EXPECT_FALSE(a->st->compiling);
}

TEST(CompileDriver, BlankTextHasNotEnoughInstructions)
{
    auto a = assemble("   \r\n  ");
    ASSERT_EQ(a->errors.size(), 1u);
    EXPECT_EQ(a->errors[0], "(2) Not enough instructions, cannot generate machine code!");
    EXPECT_TRUE(has_status(*a, "Compiled in 1 passes. Time spent: "));
    EXPECT_EQ(a->status.back(), "file NOT built, there are errors!");
    EXPECT_EQ(a->editor.selected_line(), 1);
}

TEST(CompileDriver, LinesBecomeBytesThroughTheDispatchOrder)
{
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    };
    // CS: and ES: put out their prefix bytes 2E and 26, but DS: before NOP adds nothing. RET
    // follows the open procedure: CB inside a FAR one, C3 after its ENDP, while RETN is C3 even
    // inside it. ORG moves the location without emitting bytes.
    const Case cases[] = {
        {{"nop", "Nop", "NOP"}, "90 90 90"},
        {{"LABEL1: NOP"}, "90"},
        {{"CS: NOP"}, "2E 90"},
        {{"DS: NOP"}, "90"},
        {{"ES: MOVSB"}, "26 A4"},
        {{"REP REP MOVSB"}, "F3 F3 A4"},
        {{"REPNE"}, "F2"},
        {{"INT 3", "INT 21h"}, "CC CD 21"},
        {{"START PROC FAR", "RET", "RETN", "START ENDP", "RET"}, "CB C3 C3"},
        {{"ORG 100h", "NOP"}, "90"},
    };
    for (const auto& c : cases) {
        auto a = assemble_lines(c.lines);
        EXPECT_EQ(hex_bytes(a->bytes), c.bytes) << testing::PrintToString(c.lines);
        EXPECT_TRUE(a->errors.empty()) << testing::PrintToString(c.lines) << testing::PrintToString(a->errors);
    }
}

TEST(CompileDriver, IllegalLinesAreReportedButTheOthersAreStillAssembled)
{
    auto a = assemble_lines({"NOP X", "LOCK", "NOP"});
    EXPECT_EQ(a->errors, (std::vector<std::string>{"(1) Illegal instruction: NOP X or wrong parameters.",
                                                   "(2) Illegal instruction: LOCK or wrong parameters."}));
    EXPECT_EQ(hex_bytes(a->bytes), "90");
    EXPECT_EQ(a->status.back(), "file NOT built, there are errors!");
    EXPECT_EQ(a->editor.selected_line(), 0);
}

TEST(CompileDriver, PassesRepeatUntilTheSymbolTableSettles)
{
    // ASSUME gives its warning once in each pass, so counting the warnings checks the reported
    // number of passes independently. Without a label there is nothing to settle and one pass is
    // enough.
    auto one = assemble_lines({"NOP", "ASSUME CS:CODE"});
    EXPECT_TRUE(has_status(*one, "Compiled in 1 passes."));
    EXPECT_EQ(count_status(*one, "WARNING: ASSUME directive not supported (ignored)."), 1);

    // L1 enters the table during the first pass, so a second is needed to find it unchanged. Its
    // offset is 1: ASSUME emits nothing and the NOP before it takes one byte.
    auto two = assemble_lines({"ASSUME CS:CODE", "NOP", "L1: NOP"});
    EXPECT_TRUE(has_status(*two, "Compiled in 2 passes."));
    EXPECT_EQ(count_status(*two, "WARNING: ASSUME directive not supported (ignored)."), 2);
    EXPECT_EQ(two->st->primary_symbols.records().at(0).offset, 1);
}

TEST(CompileDriver, OrgSetsTheLocationCounterAndTheFlags)
{
    auto a = assemble_lines({"ORG 8000h", "L1: NOP", "ORG 7C00h", "L2: NOP", "ORG 100h"});
    // Both flags hold at the end, so a later ORG does not clear what an earlier one set.
    EXPECT_TRUE(a->st->org_100h_seen);
    EXPECT_TRUE(a->st->org_7C00h_seen);
    const auto& r = a->st->current_symbols.records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].offset, -32768);  // ORG 8000h sign-extends
    EXPECT_EQ(r[1].offset, 0x7C00);
}

TEST(CompileDriver, OpenProceduresAndSegmentsAreReportedAfterThePasses)
{
    auto a = assemble_lines({"NOP", "P1 PROC", "NOP", "S1 SEGMENT", "NOP"});
    // The procedure's entry has the line of its PROC, while the segment's has 0 instead of the
    // line that opened it.
    EXPECT_NE(std::find(a->errors.begin(), a->errors.end(), "(2) No ENDP for: P1"), a->errors.end());
    EXPECT_NE(std::find(a->errors.begin(), a->errors.end(), "(0) No ENDS for: S1"), a->errors.end());
}

TEST(CompileDriver, ASecondCompilationIsRefusedWhileOneRuns)
{
    auto a = assemble_lines({"NOP"});
    // Raising the flag by hand imitates a running compilation. The status lines are emptied first
    // so that any line found afterwards must come from the refused call.
    a->st->compiling = true;
    a->st->status_lines.clear();
    bool save = false;
    compile_source(*a->st, save);
    EXPECT_TRUE(a->st->status_lines.empty());
}

TEST(CompileDriver, ClosingTheStatusWindowStopsTheCompilation)
{
    struct ClosingHost : FakeHost {
        // Filled in after construction, since AsmState needs the host to exist first.
        AsmState* st = nullptr;
        int lines = 0;
        void set_pass_line(long /*number*/, const std::string& /*text*/) override
        {
            if (++lines == 3) st->compiling = false;
        }
    } host;
    HeadlessEditor editor("NOP\r\nNOP\r\nNOP\r\nNOP");
    AsmState st(host, editor);
    host.st = &st;
    bool save = false;
    compile_source(st, save);
    EXPECT_FALSE(st.compiling);
    EXPECT_EQ(st.output_count, 3);  // the line being shown still finishes
    // A stopped run must not report its passes as if it had finished.
    for (const auto& s : st.status_lines) EXPECT_EQ(s.find("Compiled in"), std::string::npos);
}

TEST(CompileDriver, HostileTextEndsInErrorsNotCrashes)
{
    std::string binary;
    // 7919 is odd, so its multiples modulo 256 run through every byte value, NUL and line breaks
    // included; 4096 steps give each value 16 times.
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919) & 0xFF);
    std::string long_line(100000, 'A');
    std::string many_prefixes;
    for (int i = 0; i < 20000; ++i) many_prefixes += "REP ";
    std::string many_lines;
    for (int i = 0; i < 30000; ++i) many_lines += "X\r\n";
    for (const auto& text : {binary, long_line, many_prefixes + "MOVSB", many_lines}) {
        auto a = assemble(text);
        // No particular error is demanded here, only that the run ends with the flag lowered and
        // leaves some status line.
        EXPECT_FALSE(a->st->compiling);
        EXPECT_FALSE(a->status.empty());
    }
}
}  // namespace
