// The emulator's CPU against the 8086 single-step suite (cpu_suite/: the first 100 tests of
// each opcode file): every documented test passes, except the deviations of the one table in
// support/cpu_suite.cpp.
#include <gtest/gtest.h>

#include "support/cpu_suite.h"

namespace {

const std::string kSuite = std::string(TARNWICK_SOURCE_DIR) + "/tests/emulator/cpu_suite/v1";

TEST(CpuSuite, EveryDocumentedTestPasses)
{
    std::string error;
    std::optional<SuiteMetadata> meta = load_suite_metadata(kSuite + "/metadata.json", error);
    ASSERT_TRUE(meta) << error;
    std::vector<std::string> files = suite_files(kSuite);
    ASSERT_GT(files.size(), 300u);
    int documented = 0;
    for (const std::string& file : files) {
        FileOutcome f = run_suite_file(file, *meta);
        ASSERT_TRUE(f.error.empty()) << f.error;
        documented += f.documented;
        EXPECT_EQ(f.documented_passed, f.documented) << ::testing::PrintToString(f.failures);
    }
    EXPECT_GT(documented, 25000);
}

TEST(CpuSuite, EachDeviationHasItsReason)
{
    for (const Deviation& d : cpu_deviations()) EXPECT_GT(d.reason.size(), 40u);
    EXPECT_TRUE(deviation_for("C8", {{0xC8, 0, 0, 0}, 0x100}));
    EXPECT_FALSE(deviation_for("C3", {{0xC3}, 0x100}));
    EXPECT_TRUE(deviation_for("05", {{0x05, 0x34, 0x12}, 0xFFFE}));  // runs across FFFFh
    EXPECT_FALSE(deviation_for("05", {{0x05, 0x34, 0x12}, 0xFFFD}));
}

}  // namespace
