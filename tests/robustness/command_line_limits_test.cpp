// The command line's exit status tells a refused build (1) from a failed write (2).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "robustness/robustness_run.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kAsm = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-asm";

struct Case {
    const char* name;
    std::string source;
    bool output_under_a_file;  // -o names a path whose folder is a regular file
    int exit_code;
    const char* message;  // on stderr
};

std::vector<Case> cases()
{
    std::string dw = " DW 0";
    for (int i = 1; i < 100; ++i) dw += ",0";
    return {
        // 65400 bytes: fits its offsets, not the space above the program prefix.
        {"image_too_large", "#MAKE_COM#\r\n" + repeat_lines(dw, 327), false, 1,
         "The program is too large: 65400 bytes, at most 65280."},
        {"segment_over_64k", "#MAKE_COM#\r\nORG 100h\r\n" + repeat_lines(dw, 330), false, 1,
         "The segment is over 64K, its offsets pass FFFFh: (NOSEG)"},
        {"unwritable_output", "#MAKE_COM#\r\nORG 100h\r\n NOP\r\n RET\r\n", true, 2, "Not a directory"},
    };
}

TEST(CommandLineLimits, ExitStatusSaysWhatHappened)
{
    char tmpl[] = "/tmp/tarnwick_cli_limits_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::path dir = tmpl;
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        fs::path source = dir / (std::string(c.name) + ".asm");
        std::ofstream(source, std::ios::binary) << c.source;
        fs::path out = c.output_under_a_file ? source / "out.com" : dir / (std::string(c.name) + ".com");
        ProgramResult r = run_program(kAsm, {"-y", "-o", out.string(), source.string()});
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
    fs::remove_all(dir);
}

}  // namespace
