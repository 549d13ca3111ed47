/*
 * Runs tarnwick-asm on a sample or on given text and hands back its exit code, its messages and
 * the path of the program it should have written. build_sample and build_text only settle the
 * source path; both end in assemble_file, and run_sample goes on to run the result. Outputs lie in
 * a folder per test below one per process, which is removed at exit, so the files must be used
 * before then.
 */
#include "samples/sample_build.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {
const std::string kAsm = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-asm";

// One folder per test program run, removed when the program ends.
struct WorkFolder {
    fs::path dir = fs::temp_directory_path() / ("tarnwick-samples-" + std::to_string(getpid()));
    WorkFolder() { fs::create_directories(dir); }
    ~WorkFolder()
    {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// One folder per test inside it, so the outputs of different tests never meet.
fs::path work_folder()
{
    static WorkFolder root;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
    // Names of parameterized tests hold slashes, which would make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = root.dir / name;
    fs::create_directories(dir);
    return dir;
}

SampleBuild assemble_file(const fs::path& source, const std::string& extension)
{
    SampleBuild b;
    fs::path out = work_folder() / source.filename().replace_extension(extension);
    // A program left by an earlier build in the same test goes first, so a failed build can't pass
    // it off as its own output.
    fs::remove(out);
    ProgramResult r = run_program(kAsm, {"-o", out.string(), source.string()});
    b.exit_code = r.exit_code;
    b.messages = r.out + r.err;
    b.output_path = out.string();
    return b;
}
}  // namespace

SampleBuild build_sample(const std::string& name, const std::string& extension)
{
    return assemble_file(fs::path(TARNWICK_SOURCE_DIR) / "resources" / "Samples" / name, extension);
}

SampleBuild build_text(const std::string& file_name, const std::string& source, const std::string& extension)
{
    fs::path path = work_folder() / file_name;
    std::ofstream(path, std::ios::binary) << source;
    return assemble_file(path, extension);
}

RunResult run_sample(const std::string& name, const std::string& extension, const RunOptions& options)
{
    SampleBuild b = build_sample(name, extension);
    EXPECT_EQ(b.exit_code, 0) << name << ":\n" << b.messages;
    // No question may be needed: the sample carries its own type directive and ORG.
    EXPECT_EQ(b.messages.find("error"), std::string::npos) << b.messages;
    return run_output_file(b.output_path, options);
}
