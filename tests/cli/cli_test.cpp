#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {
const std::string kAsm = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-asm";

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct CliTest : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("tarnwick-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {"hello.asm", "errors.asm", "plain.asm"})
            fs::copy_file(fs::path(TARNWICK_FIXTURES) / "cli" / f, dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string in(const char* name) { return (dir / name).string(); }
};

TEST_F(CliTest, BuildsBesideTheSourceByDefault)
{
    auto r = run_program(kAsm, {in("hello.asm")});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The same program assembled independently.
    const std::string expected = "\xB4\x09\xBA\x08\x01\xCD\x21\xC3Hello, World!$";
    EXPECT_EQ(slurp(dir / "hello.com"), expected);
    EXPECT_NE(r.out.find("#MAKE_COM#  detected."), std::string::npos);
    EXPECT_NE(r.out.find("Compiled in 2 passes."), std::string::npos);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(CliTest, ErrorsGoToStderrWithTheEditorLine)
{
    auto r = run_program(kAsm, {in("errors.asm")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, in("errors.asm") + ":3: error: Illegal instruction: BOGUS AX or wrong parameters.\n");
    EXPECT_NE(r.out.find("file NOT built, there are errors!"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "errors.com"));
}

TEST_F(CliTest, OrgQuestionIsAnsweredByTheYesFlag)
{
    auto no = run_program(kAsm, {in("plain.asm")});
    EXPECT_EQ(no.exit_code, 1);
    EXPECT_FALSE(fs::exists(dir / "plain.com"));

    auto out = (dir / "out" / "prog.bin").string();
    fs::create_directories(dir / "out");
    auto yes = run_program(kAsm, {"-y", "-t", "bin", "-o", out, in("plain.asm")});
    EXPECT_EQ(yes.exit_code, 0) << yes.err;
    EXPECT_EQ(slurp(out), "\x90\xCD\x20");

    auto com = run_program(kAsm, {"-y", "-o", in("x.com"), in("plain.asm")});
    EXPECT_EQ(com.exit_code, 0) << com.err;
    EXPECT_EQ(slurp(dir / "x.com"), "\x90\xCD\x20");
}

TEST_F(CliTest, ListingShowsAddressBytesAndText)
{
    auto r = run_program(kAsm, {"-l", in("hello.lst"), in("hello.asm")});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string listing = slurp(dir / "hello.lst");
    EXPECT_NE(listing.find("0100  B4 09"), std::string::npos) << listing;
    EXPECT_NE(listing.find("MOV AH, 9"), std::string::npos);
    EXPECT_NE(listing.find("0107  C3"), std::string::npos) << listing;
}

TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        const char* message;
    };
    const Case cases[] = {
        {{}, 2, "no source file given"},
        {{"-t", "elf", "a.asm"}, 2, "unknown output type: elf"},
        {{"-q", "a.asm"}, 2, "unknown option: -q"},
        {{"-o"}, 2, "option -o needs a value"},
        {{"a.asm", "b.asm"}, 2, "only one source file"},
        {{"/nonexistent/dir/a.asm"}, 2, "cannot read /nonexistent/dir/a.asm"},
    };
    for (const auto& c : cases) {
        auto r = run_program(kAsm, c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << testing::PrintToString(c.args);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    auto unwritable = run_program(kAsm, {"-o", "/nonexistent/dir/x.com", in("hello.asm")});
    EXPECT_EQ(unwritable.exit_code, 2);
    EXPECT_NE(unwritable.err.find("tarnwick-asm: "), std::string::npos);

    auto help = run_program(kAsm, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("usage: tarnwick-asm"), std::string::npos);
    auto version = run_program(kAsm, {"--version"});
    EXPECT_EQ(version.out, "tarnwick-asm 1.0.0\n");
}
}
