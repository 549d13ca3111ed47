// A write of the output file that fails half-way must leave the file from the last good build
// as it was, leave no temporary file behind, and tell the user.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "robustness/robustness_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kOldImage = "the image of the previous build";

// 300 bytes of code: more than the file-size limit below lets through.
std::string program()
{
    return "#MAKE_COM#\r\nORG 100h\r\n" + repeat_lines(" NOP", 299) + " RET\r\n";
}

std::string read_all(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class OutputWriteFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tarnwick_write_failure_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        target = dir / "prog.com";
        std::ofstream(target, std::ios::binary) << kOldImage;
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // The old file is untouched and nothing else was left in the folder.
    void expect_old_file_alone(const RobustRun& run)
    {
        EXPECT_EQ(read_all(target), kOldImage);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"prog.com"});
        EXPECT_TRUE(run.st->output_path.empty());
        EXPECT_TRUE(run.says("Error building COM:"));
        EXPECT_TRUE(run.says("COM file NOT built"));
    }
    fs::path dir;
    fs::path target;
};

// A full disk, as far as this process can tell: writes beyond 64 bytes fail with EFBIG.
TEST_F(OutputWriteFailure, FullDiskKeepsTheOldFile)
{
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small = old_limit;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto run = robust_compile(program(), "", target.string());
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    expect_old_file_alone(*run);
    EXPECT_TRUE(run->says("File too large"));
}

TEST_F(OutputWriteFailure, ReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    auto run = robust_compile(program(), "", target.string());
    fs::permissions(dir, fs::perms::owner_all);
    expect_old_file_alone(*run);
}

TEST_F(OutputWriteFailure, FolderThatIsAFileIsReported)
{
    auto run = robust_compile(program(), "", (target / "prog.com").string());
    expect_old_file_alone(*run);
    EXPECT_TRUE(run->says("Not a directory"));
}

// The same program written where it can be: the old file is replaced whole.
TEST_F(OutputWriteFailure, SuccessfulWriteReplacesTheOldFile)
{
    auto run = robust_compile(program(), "", target.string());
    EXPECT_EQ(run->st->output_path, target.string());
    EXPECT_EQ(fs::file_size(target), 300u);
}

}  // namespace
