// Whole-program tests: every tests/golden/NAME.asm is assembled by the real tarnwick-asm and
// what it writes is compared with the expectations beside it:
//   NAME.err   "exit N" (the exit status), then stderr, with the golden folder written as
//              tests/golden, the output folder as OUT and the build folder as BUILD, so no
//              checkout path leaks in
//   NAME.bin   the image, whatever the output kind; absent when nothing is written
//   NAME.binf  the load-information file of a BIN image; absent when none is written
// With TARNWICK_GOLDEN_UPDATE=1 the test rewrites the expectations instead (tools/golden.sh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "golden/golden_diff.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {
const fs::path kGolden = fs::canonical(fs::path(TARNWICK_SOURCE_DIR) / "tests" / "golden");
const fs::path kBuild = fs::canonical(TARNWICK_BUILD_DIR);
const std::string kAsm = (kBuild / "tarnwick-asm").string();

std::vector<std::string> golden_names()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kGolden))
        if (entry.path().extension() == ".asm") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> read_file(const fs::path& path)
{
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_or_remove(const fs::path& path, const std::optional<std::string>& content)
{
    if (!content) {
        fs::remove(path);
        return;
    }
    std::ofstream(path, std::ios::binary) << *content;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct Outcome {
    std::string err;
    std::optional<std::string> image;
    std::optional<std::string> load_info;
};

Outcome assemble(const std::string& name, const fs::path& out_dir)
{
    const fs::path image = out_dir / (name + ".bin");
    auto r = run_program(kAsm, {"-o", image.string(), (kGolden / (name + ".asm")).string()});
    std::string err = replace_all(r.err, out_dir.string(), "OUT");
    err = replace_all(err, kGolden.string(), "tests/golden");
    err = replace_all(err, kBuild.string(), "BUILD");
    return {"exit " + std::to_string(r.exit_code) + "\n" + err, read_file(image),
            read_file(out_dir / (name + ".binf"))};
}

// Empty when equal; otherwise what differs, readable.
std::string compare_file(const std::string& file, const std::optional<std::string>& expected,
                         const std::optional<std::string>& actual, bool binary)
{
    if (!expected && !actual) return {};
    if (!expected) return file + " is missing but the assembler wrote it (see tools/golden.sh --update)\n";
    if (!actual) return file + " is expected but the assembler did not write it\n";
    auto lines = binary ? hex_lines : text_lines;
    std::string diff = line_diff(lines(*expected), lines(*actual));
    return diff.empty() ? diff : file + " differs (- expected, + actual):\n" + diff;
}

bool update_mode()
{
    const char* flag = std::getenv("TARNWICK_GOLDEN_UPDATE");
    return flag && std::string(flag) == "1";
}

struct GoldenTest : ::testing::TestWithParam<std::string> {
    fs::path out_dir;
    void SetUp() override
    {
        out_dir = fs::temp_directory_path() / ("tarnwick-golden-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(out_dir);
        fs::create_directories(out_dir);
    }
    void TearDown() override { fs::remove_all(out_dir); }
};

TEST_P(GoldenTest, MatchesExpectations)
{
    const std::string name = GetParam();
    const Outcome got = assemble(name, out_dir);
    const fs::path base = kGolden / name;
    if (update_mode()) {
        write_or_remove(base.string() + ".err", got.err);
        write_or_remove(base.string() + ".bin", got.image);
        write_or_remove(base.string() + ".binf", got.load_info);
        return;
    }
    for (const std::string& diff :
         {compare_file(name + ".err", read_file(base.string() + ".err"), got.err, false),
          compare_file(name + ".bin", read_file(base.string() + ".bin"), got.image, true),
          compare_file(name + ".binf", read_file(base.string() + ".binf"), got.load_info, false)})
        if (!diff.empty()) ADD_FAILURE() << diff;
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenTest, ::testing::ValuesIn(golden_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
}  // namespace
