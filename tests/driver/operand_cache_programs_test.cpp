// Remembering operand answers must change nothing a user sees: every program of the golden set,
// the samples and the lessons, the command-line and robustness fixtures is compiled with the
// operand cache on and off, and the images, error entries and status lines are compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/assemble.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> programs()
{
    const fs::path source(TARNWICK_SOURCE_DIR);
    std::vector<fs::path> found;
    for (const fs::path& folder : {source / "tests" / "golden", source / "resources" / "Samples",
                                   source / "tests" / "fixtures" / "cli", source / "tests" / "fixtures" / "robustness"})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".asm") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string read_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The status lines without the time a compilation took.
std::vector<std::string> timeless(std::vector<std::string> status)
{
    for (std::string& line : status)
        if (const size_t at = line.find("Time spent:"); at != std::string::npos) line.erase(at);
    return status;
}

std::unique_ptr<Assembly> compile(const fs::path& path, bool caching)
{
    return assemble(read_text(path), {}, [&](AsmState& st) {
        st.source_path = path.string();
        st.program_folder = TARNWICK_BUILD_DIR;
        st.operand_tests.set_caching(caching);
    });
}

TEST(OperandCache, ProgramsCompileTheSameWithAndWithoutIt)
{
    const std::vector<fs::path> all = programs();
    ASSERT_GT(all.size(), 40u);
    size_t with_bytes = 0;
    for (const fs::path& path : all) {
        const auto cached = compile(path, true);
        const auto fresh = compile(path, false);
        EXPECT_EQ(cached->bytes, fresh->bytes) << path;
        EXPECT_EQ(cached->errors, fresh->errors) << path;
        EXPECT_EQ(timeless(cached->status), timeless(fresh->status)) << path;
        with_bytes += !cached->bytes.empty();
    }
    EXPECT_GT(with_bytes, all.size() / 2) << "most programs build";
}

}  // namespace
