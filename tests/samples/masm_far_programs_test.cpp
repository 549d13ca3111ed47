// The far-code course programs of the golden set, built by tarnwick-asm and run on the emulator
// to the output they print: far procedures in a second code segment, interrupt hooks chaining
// through saved far pointers, and the classic far-return EXE frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "samples/sample_build.h"

namespace {

std::string golden_source(const std::string& name)
{
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RunResult run_golden(const std::string& name)
{
    SampleBuild b = build_text(name, golden_source(name), "exe");
    EXPECT_EQ(b.exit_code, 0) << b.messages;
    return run_output_file(b.output_path);
}

TEST(MasmFarPrograms, LibraryInASecondCodeSegment)
{
    RunResult r = run_golden("masm_far_library.asm");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.output,
              "Far procedures in a second code segment\r\n"
              "Sum of the table: 1430\r\n"
              "7! mod 65536 = 5040\r\n"
              "Called through a far pointer\r\n"
              "Jumped far into the library\r\n"
              "Back in the main segment\r\n");
}

TEST(MasmFarPrograms, InterruptHooksChainToTheOldVectors)
{
    RunResult r = run_golden("masm_far_int_hook.asm");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.exit_code, 0);  // 1 when a count or the restored vector is wrong
    EXPECT_EQ(r.output,
              "Hooked INT 21h and INT 1Ch\r\n"
              "Every string goes through the new handler\r\n"
              "Waiting for five timer ticks\r\n"
              "Strings counted: 3\r\n"
              "Old vectors restored\r\n");
}

TEST(MasmFarPrograms, MainEndsWithAFarReturnToThePsp)
{
    RunResult r = run_golden("masm_far_classic_exit.asm");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "Reversed and capitalised: NUF SI YLBMESSA\r\n");
    EXPECT_EQ(r.screen_text(0, 0, 3), "NUF");
    EXPECT_EQ(r.cell(0, 0) >> 8, 0x1E);
}

}  // namespace
