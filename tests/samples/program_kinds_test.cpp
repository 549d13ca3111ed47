// The teaching samples for the other output kinds and for macros: an EXE with segments, a
// BIN with its load information, a boot sector, and the macro and EQU sample.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "samples/sample_build.h"

namespace {

class ProgramKinds : public ::testing::Test {};

std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ProgramKinds, ExeUsesItsSegmentsAndStringProcedures)
{
    RunResult r = run_sample("exeprocs.asm", "exe");
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.output,
              "Segments keep code and data apart.\r\n"
              "SEGMENTS KEEP CODE AND DATA APART.\r\n"
              ".TRAPA ATAD DNA EDOC PEEK STNEMGES\r\n"
              "Length: 34\r\n");
    // DS was loaded with the data segment, which follows the program segment prefix.
    EXPECT_EQ(r.regs.ds, RunOptions{}.load_segment + 0x10);
}

TEST_F(ProgramKinds, MacroSampleExpandsItsMacrosAndConstants)
{
    RunResult r = run_sample("macros.asm", "com");
    ASSERT_TRUE(r.exited) << r.error;
    std::string expected;
    for (int n = 1; n <= 8; ++n)
        expected += std::to_string(n) + " squared = " + std::to_string(n * n) + " " + std::string(n, '*') + "\r\n";
    expected += "Largest value: 999\r\nFourth byte of the pattern: 2\r\n";
    EXPECT_EQ(r.output, expected);
}

TEST_F(ProgramKinds, BinStartsWithTheRegistersOfItsLoadFile)
{
    SampleBuild b = build_sample("binload.asm", "bin");
    ASSERT_EQ(b.exit_code, 0) << b.messages;
    std::ifstream binf(b.output_path.substr(0, b.output_path.size() - 3) + "binf");
    std::string first;
    std::getline(binf, first);
    EXPECT_EQ(first, "0800 ; Load to segment.\r");

    RunResult r = run_output_file(b.output_path);
    // It ends with CLI and HLT: there is nothing to return to.
    EXPECT_EQ(r.stop.kind, StopKind::halted);
    EXPECT_EQ(r.output, "Running in segment 0800\r\n*****\r\n");
    EXPECT_EQ(r.regs.cs, 0x0800);
    EXPECT_EQ(r.byte_at(r.regs.cs, uint16_t(r.regs.ip - 1)), 0xF4);  // stopped right after the HLT
}

TEST_F(ProgramKinds, BootSectorIsOneSignedSectorThatPrintsAndRestarts)
{
    SampleBuild b = build_sample("bootsect.asm", "boot");
    ASSERT_EQ(b.exit_code, 0) << b.messages;
    std::vector<uint8_t> sector = read_bytes(b.output_path);
    ASSERT_EQ(sector.size(), 512u);
    EXPECT_EQ(sector[510], 0x55);
    EXPECT_EQ(sector[511], 0xAA);

    RunOptions options;
    options.keys = " ";
    options.max_instructions = 20000;
    RunResult r = run_output_file(b.output_path, options);
    // INT 19h loads the sector again, which then waits for the next key.
    EXPECT_EQ(r.stop.kind, StopKind::waiting_for_key) << r.error;
    const std::string round = "Booted from my own sector!\r\nPress a key to restart.\r\n";
    EXPECT_EQ(r.output, round + "Restarting...\r\n" + round);
}

}  // namespace
