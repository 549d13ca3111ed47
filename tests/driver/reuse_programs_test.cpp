// Remembering answers must change nothing a user sees: every program of the golden set, the
// samples and the lessons, the command-line and robustness fixtures, and programs whose jumps
// settle over many passes, are compiled with the operand cache on and off and with the lines'
// results reused (replayed or patched) or every line encoded in every pass; the images, error
// entries and status lines are compared.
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
                                   source / "tests" / "fixtures" / "cli", source / "tests" / "fixtures" / "robustness",
                                   source / "tests" / "fixtures" / "course"})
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

struct Reuse {
    bool operand_cache = true;
    bool line_results = true;
};

std::unique_ptr<Assembly> compile(const std::string& text, const fs::path& path, Reuse reuse)
{
    return assemble(text, {}, [&](AsmState& st) {
        st.source_path = path.string();
        st.program_folder = TARNWICK_BUILD_DIR;
        st.operand_tests.set_caching(reuse.operand_cache);
        st.reuse_line_results = reuse.line_results;
    });
}

void expect_same(const Assembly& a, const Assembly& b, const std::string& what)
{
    EXPECT_EQ(a.bytes, b.bytes) << what;
    EXPECT_EQ(a.errors, b.errors) << what;
    EXPECT_EQ(timeless(a.status), timeless(b.status)) << what;
}

TEST(ResultReuse, ProgramsCompileTheSameWithAndWithoutIt)
{
    const std::vector<fs::path> all = programs();
    ASSERT_GT(all.size(), 40u);
    size_t with_bytes = 0;
    for (const fs::path& path : all) {
        const std::string text = read_text(path);
        const auto reused = compile(text, path, {});
        expect_same(*reused, *compile(text, path, {false, true}), path.string() + " without the operand cache");
        expect_same(*reused, *compile(text, path, {true, false}), path.string() + " with every line encoded");
        with_bytes += !reused->bytes.empty();
    }
    EXPECT_GT(with_bytes, all.size() / 2) << "most programs build";
}

// Blocks of `block` bytes or so, each ending in a forward jump: a jump becomes short a pass after
// its target is known to be near, so the offsets settle over several passes while calls, jumps
// plus a constant, conditional jumps, loops and variables before and after move with them.
std::string settling_program(int blocks, int padding)
{
    std::string text = "#MAKE_COM#\nORG 100h\n";
    for (int i = 0; i < blocks; ++i) {
        const std::string n = std::to_string(i), next = std::to_string(i + 1);
        text += "B" + n + ": MOV AX, [W" + std::to_string(i % 3) + "]\n";
        text += "    CALL Q" + std::to_string(i % 2) + "\n";
        text += "    LOOP B" + n + "\n";
        text += "    DB " + std::to_string(padding + i % 5) + " DUP(90h)\n";
        text += "    MOV [W" + std::to_string((i + 1) % 3) + "], BX\n";
        text += "    ADD WORD PTR [W1], OFFSET W2\n";
        text += "    JNZ B" + next + "\n";
        text += "    JMP " + (i % 4 == 3 ? "B" + next + "+0" : "B" + next) + "\n";
    }
    text += "B" + std::to_string(blocks) + ": JMP B0\nQ0: RET\nQ1: JMP Q0\nW0 DW 1\nW1 DW 2\nW2 DW 3\n";
    return text;
}

TEST(ResultReuse, ProgramsThatSettleOverManyPassesCompileTheSame)
{
    for (const auto& [blocks, padding] : {std::pair{60, 40}, std::pair{200, 10}, std::pair{120, 90}}) {
        const std::string text = settling_program(blocks, padding);
        const std::string what = std::to_string(blocks) + " blocks of " + std::to_string(padding);
        const auto reused = compile(text, "settling.asm", {});
        const auto encoded = compile(text, "settling.asm", {true, false});
        expect_same(*reused, *encoded, what);
        EXPECT_TRUE(reused->errors.empty()) << what << testing::PrintToString(reused->errors);
        EXPECT_EQ(reused->status.front().rfind("Compiled in ", 0), 0u);
        EXPECT_EQ(reused->status.front().find(" 2 passes"), std::string::npos)
            << what << ": " << reused->status.front();
    }
}

}  // namespace
