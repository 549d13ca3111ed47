/*
 * Runs the built command-line assembler as a separate program and checks what its user sees: exit
 * status, standard output, standard error and the files it leaves. The fixture gives each test a
 * fresh folder with three sample sources, and a test adds the further sources, links, FIFOs or
 * folders it needs before the run. The expected statuses are 0 for a finished build, 1 for a
 * source that does not assemble, and 2 for bad arguments, an unreadable source or an unwritable
 * output. Tables of cases write paths with an "@" that is expanded to the test's folder just
 * before use.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {
// The build folder comes in as a macro from the build, so the tests run the program just built and
// not one found on the PATH.
const std::string kAsm = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-asm";

// Reads in binary so that CR and other bytes compare exactly. A file that cannot be opened reads
// as "", so a comparison with non-empty content also fails when the file is missing.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder is made anew for each test and removed after it, so a test may leave files in it but
// must not count on those of another.
struct CliTest : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        // The test's own name is part of the folder name, so different tests running at once in
        // separate processes do not share a folder.
        dir = fs::temp_directory_path() /
              ("tarnwick-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run may have left the folder behind; copy_file throws when its target
        // exists, so the old folder has to go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {"hello.asm", "errors.asm", "plain.asm"})
            fs::copy_file(fs::path(TARNWICK_FIXTURES) / "cli" / f, dir / f);
    }
    // GoogleTest calls this after a failed assertion too, so failing tests leave no folder behind.
    void TearDown() override { fs::remove_all(dir); }
    // Full path of a name in the test's folder, as a string ready to be an argument or part of an
    // expected message.
    std::string in(const char* name) { return (dir / name).string(); }
};

TEST_F(CliTest, BuildsBesideTheSourceByDefault)
{
    auto r = run_program(kAsm, {in("hello.asm")});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The same program assembled independently.
    const std::string expected = "\xB4\x09\xBA\x08\x01\xCD\x21\xC3Hello, World!$";
    // The code is 8 bytes long and loads at 0100h, so the text starts at 0108h, which stands as 08
    // 01, low byte first, after the BA.
    EXPECT_EQ(slurp(dir / "hello.com"), expected);
    EXPECT_NE(r.out.find("#MAKE_COM#  detected."), std::string::npos);
    EXPECT_NE(r.out.find("Compiled in 2 passes."), std::string::npos);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// The whole of stderr is compared, so an extra message or a changed line number fails the test;
// the closing summary goes to stdout instead.
TEST_F(CliTest, ErrorsGoToStderrWithTheEditorLine)
{
    auto r = run_program(kAsm, {in("errors.asm")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, in("errors.asm") + ":3: error: Illegal instruction: BOGUS AX or wrong parameters.\n");
    EXPECT_NE(r.out.find("file NOT built, there are errors!"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "errors.com"));
}

// Without -y the build of plain.asm ends with status 1 and writes nothing; with it the same source
// is built, as a BIN and as a COM.
TEST_F(CliTest, OrgQuestionIsAnsweredByTheYesFlag)
{
    auto no = run_program(kAsm, {in("plain.asm")});
    EXPECT_EQ(no.exit_code, 1);
    EXPECT_FALSE(fs::exists(dir / "plain.com"));

    auto out = (dir / "out" / "prog.bin").string();
    // The folder has to exist before the run, since the assembler does not create missing folders
    // for what it writes.
    fs::create_directories(dir / "out");
    auto yes = run_program(kAsm, {"-y", "-t", "bin", "-o", out, in("plain.asm")});
    EXPECT_EQ(yes.exit_code, 0) << yes.err;
    // The expected bytes hold no zero, so a plain literal can be compared with the file's whole
    // content.
    EXPECT_EQ(slurp(out), "\x90\xCD\x20");

    auto com = run_program(kAsm, {"-y", "-o", in("x.com"), in("plain.asm")});
    EXPECT_EQ(com.exit_code, 0) << com.err;
    EXPECT_EQ(slurp(dir / "x.com"), "\x90\xCD\x20");
}

// Without a directive, a source with segments of its own and no ORG 100h is built as the EXE
// a linker would make of it; -t still decides.
TEST_F(CliTest, OutputTypeWithoutDirectiveFollowsTheSource)
{
    // Has segments and an entry point but no ORG 100h, so it should become an EXE unless -t says
    // otherwise.
    const std::string segments = "data segment\nmsg db 'hi$'\ndata ends\ncode segment\nassume cs:code, ds:data\n"
                                 "start: mov ax, data\nmov ds, ax\nmov ax, 4c00h\nint 21h\ncode ends\nend start\n";
    // Also has a segment, but its ORG 100H makes it a COM: a segment alone must not decide for
    // EXE.
    const std::string com_in_segment =
        "CODE SEGMENT\r\n ASSUME CS:CODE, DS:CODE\r\n ORG 100H\r\nSTART: INT 20H\r\nCODE ENDS\r\nEND START\r\n";
    // The last case gives the source of the first one again with -t com, to show that the option
    // wins over what the source suggests.
    struct Case {
        std::string source;
        std::vector<std::string> args;
        const char* written;
    } cases[] = {
        {segments, {}, "p.exe"},
        {com_in_segment, {}, "p.com"},
        {"org 100h\nint 20h\n", {}, "p.com"},
        {segments, {"-t", "com", "-y"}, "p.com"},
    };
    for (const Case& c : cases) {
        // Three cases expect p.com, so the folder is emptied each time; otherwise the file of an
        // earlier case could pass for that of a later one.
        fs::remove_all(dir / "t");
        fs::create_directories(dir / "t");
        // The temporary stream is closed at the end of this statement, so the source is complete
        // on disk before the assembler reads it.
        std::ofstream(dir / "t" / "p.asm", std::ios::binary) << c.source;
        std::vector<std::string> args = c.args;
        args.push_back((dir / "t" / "p.asm").string());
        auto r = run_program(kAsm, args);
        EXPECT_EQ(r.exit_code, 0) << c.source << r.err << r.out;
        EXPECT_TRUE(fs::exists(dir / "t" / c.written)) << c.source;
    }
}

// Checks the first and the last instruction: the code takes 8 bytes from 0100, so the one-byte C3
// at its end must be listed at 0107.
TEST_F(CliTest, ListingShowsAddressBytesAndText)
{
    auto r = run_program(kAsm, {"-l", in("hello.lst"), in("hello.asm")});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string listing = slurp(dir / "hello.lst");
    EXPECT_NE(listing.find("0100  B4 09"), std::string::npos) << listing;
    EXPECT_NE(listing.find("MOV AH, 9"), std::string::npos);
    EXPECT_NE(listing.find("0107  C3"), std::string::npos) << listing;
}

// Each wrong call must give status 2 and name its cause on stderr. The message is searched for and
// not compared whole, so other text around it is allowed.
TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        const char* message;
    };
    // The sources a.asm and b.asm do not exist; these cases expect the complaint about the
    // arguments, so the arguments must be checked before a source is opened.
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
    // The arguments are fine here and the source assembles, but the output's folder is missing;
    // that gives status 2 as well, with the system's reason in the message.
    auto unwritable = run_program(kAsm, {"-o", "/nonexistent/dir/x.com", in("hello.asm")});
    EXPECT_EQ(unwritable.exit_code, 2);
    EXPECT_EQ(unwritable.err,
              in("hello.asm") + ": error: Error building COM: /nonexistent/dir/x.com: No such file or directory\n");

    // Help that was asked for is no error: it goes to stdout with status 0.
    auto help = run_program(kAsm, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("usage: tarnwick-asm"), std::string::npos);
    auto version = run_program(kAsm, {"--version"});
    EXPECT_EQ(version.out, "tarnwick-asm 1.0.0\n");
}
}  // namespace

namespace {

// One call and its full expected result; the tests replace "@" in both, since the folder's path is
// known only at run time.
struct CliRun {
    std::vector<std::string> args;  // "@" + name: that file of the test folder
    int exit_code;
    std::string err;  // the whole stderr, "@" expanded too
};

// Each run names one file in two roles and must be refused with status 2 before anything is
// written.
TEST_F(CliTest, FilesOfTheRunNeverReplaceTheSourceOrEachOther)
{
    // A second name for the same file: comparing the paths as text would miss that writing to
    // link.asm reaches hello.asm.
    fs::create_symlink(dir / "hello.asm", dir / "link.asm");
    // Kept to prove after each run that the source still has its bytes.
    const std::string source = slurp(dir / "hello.asm");
    // The .binf cases rest on how its name comes from the output's: x.bin brings x.binf, where the
    // listing was to go, and an output x.binf would be its own .binf.
    const CliRun runs[] = {
        {{"-o", "@hello.asm", "@hello.asm"}, 2, "tarnwick-asm: the output would replace the source: @hello.asm\n"},
        {{"-o", "@link.asm", "@hello.asm"}, 2, "tarnwick-asm: the output would replace the source: @link.asm\n"},
        {{"-l", "@hello.asm", "@hello.asm"}, 2, "tarnwick-asm: the listing would replace the source: @hello.asm\n"},
        {{"-o", "@x.com", "-l", "@x.com", "@hello.asm"},
         2,
         "tarnwick-asm: the output and the listing are the same file: @x.com\n"},
        {{"-t", "bin", "-o", "@x.bin", "-l", "@x.binf", "@plain.asm"},
         2,
         "tarnwick-asm: the .binf and the listing are the same file: @x.binf\n"},
        {{"-t", "bin", "-o", "@x.binf", "@plain.asm"},
         2,
         "tarnwick-asm: the output and its .binf are the same file: @x.binf\n"},
        // The source itself is refused even when the build fails.
        {{"-o", "@errors.asm", "@errors.asm"}, 2, "tarnwick-asm: the output would replace the source: @errors.asm\n"},
    };
    // Replaces each "@name" by its path, the name ending at a colon, blank or line end. In an
    // argument none of these follows, so end is npos and both substr and replace stop at the end
    // of the string. The search starts over each time, so the folder's path itself must hold no
    // "@".
    auto expand = [&](std::string s) {
        for (size_t at; (at = s.find('@')) != std::string::npos;) {
            size_t end = s.find_first_of(": \n", at);
            s.replace(at, end - at, in(s.substr(at + 1, end - at - 1).c_str()));
        }
        return s;
    };
    for (const auto& run : runs) {
        std::vector<std::string> args;
        for (const auto& a : run.args) args.push_back(expand(a));
        auto r = run_program(kAsm, args);
        EXPECT_EQ(r.exit_code, run.exit_code) << testing::PrintToString(args);
        EXPECT_EQ(r.err, expand(run.err));
        EXPECT_EQ(slurp(dir / "hello.asm"), source);
        // No file may appear under the other names either: the check has to come before the first
        // write.
        EXPECT_FALSE(fs::exists(dir / "x.com") || fs::exists(dir / "x.bin") || fs::exists(dir / "x.binf"));
    }
    // The link must still be a link and not have become a regular file with the output in it.
    EXPECT_TRUE(fs::is_symlink(dir / "link.asm"));
}

// Sources and included files must be regular files. A bad main source gives status 2 without a
// line number, a bad include status 1 with the line of its INCLUDE.
TEST_F(CliTest, OnlyRegularSourcesOfBoundedSizeAreRead)
{
    // Nothing ever writes to this FIFO, so an ordinary open for reading would hang the test.
    // ASSERT stops here if it cannot be made, as the cases below need it.
    ASSERT_EQ(::mkfifo(in("fifo.asm").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.asm");
    // 16 << 20 is 16777216 bytes, which is 16 MiB; one more byte is the smallest size that must be
    // refused.
    std::ofstream(dir / "big.asm") << std::string((16 << 20) + 1, ' ');
    std::ofstream(dir / "inc.asm") << "ORG 100h\r\nINCLUDE fifo.asm\r\nRET\r\n";
    // The name is quoted and in capitals, while the expected message shows folder.asm as it is on
    // disk: the include is found in any case.
    std::ofstream(dir / "inc_folder.asm") << "ORG 100h\nINCLUDE 'FOLDER.ASM'\nRET\n";
    const CliRun runs[] = {
        {{"/dev/zero"}, 2, "tarnwick-asm: cannot read /dev/zero: it is a device, not a regular file\n"},
        {{"@fifo.asm"}, 2, "tarnwick-asm: cannot read @fifo.asm: it is a FIFO, not a regular file\n"},
        {{"@folder.asm"}, 2, "tarnwick-asm: cannot read @folder.asm: it is a folder\n"},
        {{"@big.asm"}, 2, "tarnwick-asm: cannot read @big.asm: it is larger than 16 MiB\n"},
        {{"@inc.asm"}, 1, "@inc.asm:2: error: Cannot include @fifo.asm: it is a FIFO, not a regular file\n"},
        {{"@inc_folder.asm"}, 1, "@inc_folder.asm:2: error: Cannot include @folder.asm: it is a folder\n"},
    };
    for (const auto& run : runs) {
        std::vector<std::string> args;
        // Only a leading "@" marks a file of the folder, so /dev/zero is passed on as it is.
        for (const auto& a : run.args) args.push_back(a[0] == '@' ? in(a.c_str() + 1) : a);
        auto r = run_program(kAsm, args);
        EXPECT_EQ(r.exit_code, run.exit_code) << args[0];
        std::string err = run.err;
        // A name runs to the end of its .asm: in "@inc.asm:2: error" at is 0 and end is 8, so
        // inc.asm is put under the folder. The messages for includes hold two such names, hence
        // the loop.
        for (size_t at; (at = err.find('@')) != std::string::npos;) {
            size_t end = err.find_first_of(": ,\n", at);
            end = err.find(".asm", at) + 4;
            err.replace(at, end - at, in(err.substr(at + 1, end - at - 1).c_str()));
        }
        EXPECT_EQ(r.err, err);
    }
}

// "built successfully" and status 0 only when the output, its .binf and the listing are all
// written; otherwise none of them is replaced, and the status and stderr say what failed.
TEST_F(CliTest, SuccessIsSaidOnlyWhenEverythingIsWritten)
{
    // A non-blocking open for writing fails with "No such device or address" on a FIFO without a
    // reader, the text expected below; a blocking open would wait forever.
    ASSERT_EQ(::mkfifo(in("fifo.lst").c_str(), 0600), 0);  // nobody reads it
    // A marker that no build produces: finding it after a run proves that the file was not
    // replaced.
    std::ofstream(dir / "old.com") << "OLD";
    // This one is meant to be replaced by the BIN case; its new content is checked after the loop.
    std::ofstream(dir / "p.binf") << "OLD";
    // The cases share the folder and run in order, and old.com has to survive the failed runs as
    // well as those that write elsewhere.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;              // what stderr holds
        std::vector<const char*> as_before;  // files of the folder left as they were
        std::string standard_output;  // a file instead of the collected stdout
    } cases[] = {
        {{"-o", "@old.com", "-l", "@missing/x.lst", "@hello.asm"}, 2, "missing/x.lst: No such file", {"old.com"}, ""},
        {{"-o", "@old.com", "-l", "@fifo.lst", "@hello.asm"}, 2, "fifo.lst: No such device or address", {"old.com"}, ""},
        {{"-o", "@new.com", "-l", "@new.lst", "@hello.asm"}, 0, "", {"old.com"}, ""},
        // A BIN built without #MAKE_BIN# gets its .binf: an older one is never left beside it.
        {{"-y", "-t", "bin", "-o", "@p.bin", "@plain.asm"}, 0, "", {"old.com"}, ""},
        {{"-l", "@errors.lst", "@errors.asm"}, 1, "error: Illegal instruction", {"old.com"}, ""},
        {{"-o", "@full.com", "@hello.asm"}, 2, "cannot write the standard output: No space left on device", {},
         "/dev/full"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(a[0] == '@' ? in(a.c_str() + 1) : a);
        RunSettings settings;
        // Empty means that stdout is collected as usual. /dev/full refuses each write with "No
        // space left on device", so the run cannot report its success.
        settings.standard_output = c.standard_output;
        auto r = run_program(kAsm, args, settings);
        // The label is the argument before the source, mostly the file that tells the cases apart;
        // it needs at least two arguments in each case.
        EXPECT_EQ(r.exit_code, c.status) << args[args.size() - 2] << "\n" << r.err;
        // An empty text is found in any string, so for the cases without an expected message this
        // line checks nothing and the status decides.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Tests both directions: the words must be there with status 0 and must be absent with any
        // other.
        EXPECT_EQ(r.out.find("built successfully") != std::string::npos, c.status == 0) << r.out;
        for (const char* name : c.as_before) EXPECT_EQ(slurp(dir / name), "OLD") << name;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // errors.lst is there although its build failed with status 1: errors in the source do not
    // hold back the listing, which shows them.
    EXPECT_TRUE(fs::exists(dir / "new.com") && fs::exists(dir / "new.lst") && fs::exists(dir / "errors.lst"));
    // The marker is gone, so the .binf was written anew for this BIN.
    EXPECT_EQ(slurp(dir / "p.binf").substr(0, 4), "0100");
    // The empty braces are the end-of-stream iterator, so this counts line ends up to the end of
    // the file. The temporary stream lives until the statement ends, which keeps its buffer usable
    // for the count.
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(std::ifstream(dir / "p.binf").rdbuf()), {}, '\n'), 19);
    // Nothing half made is left behind.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Builds that write the same names at once do not take each other's files for their own.
TEST_F(CliTest, ParallelBuildsOfTheSameNamesAllSucceed)
{
    // All builds get the same output and listing names, so they compete for both files.
    const std::vector<std::string> args = {"-o", in("same.com"), "-l", in("same.lst"), in("hello.asm")};
    // Starting from -1 means that a slot never filled cannot be counted as a success.
    std::vector<int> statuses(16, -1);
    // From the second round on the two files exist already, so replacing them at once is tested as
    // well as creating them.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> builds;
        for (size_t i = 0; i < statuses.size(); ++i)
            builds.emplace_back([&, i] { statuses[i] = run_program(kAsm, args).exit_code; });
        // Each thread writes only its own element, so no lock is needed; joining all of them
        // before the count makes their results visible here.
        for (auto& b : builds) b.join();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 0), 16) << "round " << round;
    }
}

// Goes through devices, links, long names, failing side files and odd names in one folder. The
// blocks depend on order: the checks that hello.com and p.bin are absent hold only because no
// earlier block writes them.
TEST_F(CliTest, OutputTargetsOfEveryKind)
{
    // A device is written in place and stays a device.
    auto null = run_program(kAsm, {"-o", "/dev/null", in("hello.asm")});
    EXPECT_EQ(null.exit_code, 0) << null.err;
    // Putting a finished temporary file in the place of /dev/null would turn it into a regular
    // file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A link is followed: its target is replaced, the link kept.
    std::ofstream(dir / "real.com") << "old";
    // The link's target is relative and is resolved from the link's own folder, not from the
    // folder the tests run in.
    fs::create_symlink("real.com", dir / "link.com");
    auto link = run_program(kAsm, {"-o", in("link.com"), in("hello.asm")});
    EXPECT_EQ(link.exit_code, 0) << link.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.com"));
    // The first two bytes of the new program instead of "old" show that the write went through the
    // link.
    EXPECT_EQ(slurp(dir / "real.com").substr(0, 2), "\xB4\x09");

    // A name of 250 bytes leaves room for no longer temporary name.
    const std::string long_name = std::string(246, 'n') + ".com";
    // 246 + 4 gives 250 bytes, and common Linux file systems allow 255, so a temporary name made
    // by adding more than 5 bytes could not be created.
    auto longer = run_program(
        kAsm, {"-o", in(long_name.c_str()), "-l", in((std::string(246, 'n') + ".lst").c_str()), in("hello.asm")});
    EXPECT_EQ(longer.exit_code, 0) << longer.err;
    EXPECT_TRUE(fs::exists(dir / long_name));

    // A listing or .binf that cannot be written fails the build: the output is not written either.
    auto listing = run_program(kAsm, {"-l", in("no/x.lst"), in("hello.asm")});
    EXPECT_EQ(listing.exit_code, 2);
    EXPECT_EQ(listing.err,
              in("hello.asm") + ": error: Error building COM: " + in("no/x.lst") + ": No such file or directory\n");
    // The builds above all named their output with -o, so a hello.com here could only come from
    // this failed run.
    EXPECT_FALSE(fs::exists(dir / "hello.com"));
    // A folder in the place of the .binf makes that write fail, while p.bin itself could be
    // written.
    fs::create_directory(dir / "p.binf");
    std::ofstream(dir / "bin.asm") << "#MAKE_BIN#\r\nNOP\r\n";
    auto binf = run_program(kAsm, {"-o", in("p.bin"), in("bin.asm")});
    EXPECT_EQ(binf.exit_code, 2);
    EXPECT_EQ(binf.err, in("bin.asm") + ": error: Error building BIN/BOOT: " + in("p.binf") + ": Is a directory\n");
    EXPECT_FALSE(fs::exists(dir / "p.bin"));

    // An empty name is a usage error; leading blanks stay in the default name.
    auto empty = run_program(kAsm, {"-o", "", in("hello.asm")});
    EXPECT_EQ(empty.exit_code, 2);
    // rfind with position 0 tests only the start of stderr, so whatever follows this line is not
    // checked.
    EXPECT_EQ(empty.err.rfind("tarnwick-asm: option -o needs a file name, not an empty one\n", 0), 0u) << empty.err;
    // The default output name comes from the source's name, so trimming it would lose the two
    // leading blanks.
    fs::copy_file(dir / "hello.asm", dir / "  blank.asm");
    auto blank = run_program(kAsm, {in("  blank.asm")});
    EXPECT_EQ(blank.exit_code, 0) << blank.err;
    EXPECT_TRUE(fs::exists(dir / "  blank.com"));
    // Looks for temporary files left by any of the builds above, the failed ones included.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp") left.push_back(e.path().string());
    // The message is evaluated only when the check fails, and then left has at least one entry to
    // show.
    EXPECT_TRUE(left.empty()) << left[0];
}

// An error reads "file:line: error:" or, when it belongs to no line, "file: error:". Control
// characters taken from the source are shown as \x and two hex digits, so they cannot act on a
// terminal.
TEST_F(CliTest, ErrorLinesHaveTheLineOrFileFormAndNoControlCharacters)
{
    std::ofstream(dir / "ends.asm") << "ORG 100h\r\nCSEG SEGMENT\r\nNOP\r\n";
    std::ofstream(dir / "macro.asm") << "ORG 100h\r\nM MACRO\r\nNOP\r\n";
    // The zero is added as a character because a literal would end at it; written as a
    // std::string, all bytes reach the file.
    std::ofstream(dir / "ctl.asm") << std::string("ORG 100h\r\nMOV AX, \x1b[31mX\x07") + '\0' + "Y\r\nRET\r\n";
    struct Case {
        const char* source;
        std::string err;
    };
    // Here "@" stands for the whole path of the source and not for the start of a name. The
    // missing ENDS is reported twice, once at the line that opens the segment and once for the
    // file.
    const Case cases[] = {
        {"ends.asm", "@:2: error: No ENDS for: CSEG\n@: error: No ENDS for: CSEG\n"},
        {"macro.asm", "@: error: Unterminated MACRO definition!\n"},
        {"ctl.asm",
         "@:2: error: Wrong parameters: MOV  AX, \\x1b[31mX\\x07\\x00Y\n"
         "@:2: error: Second operand is undefined variable(?), no zero before hex number(?) \n"},
    };
    for (const auto& c : cases) {
        auto r = run_program(kAsm, {in(c.source)});
        EXPECT_EQ(r.exit_code, 1);
        std::string err = c.err;
        for (size_t at; (at = err.find('@')) != std::string::npos;) err.replace(at, 1, in(c.source));
        EXPECT_EQ(r.err, err);
    }
}

}  // namespace

namespace {

// Compares a whole listing for a source that mixes macros, a macro calling a macro, nested
// includes and errors at each of these levels.
TEST_F(CliTest, ListingShowsLinesAsWrittenWithWhatTheyBroughtIn)
{
    // The bad line stands after the nested include, so the listing has to return to part.inc and
    // its own numbering before it shows the error.
    std::ofstream(dir / "part.inc") << "; helpers for the test\r\n"
                                       "NOP ; included\r\n"
                                       "\r\n"
                                       "    INCLUDE inner.inc\r\n"
                                       "    BOGUS2 AX ; wrong in the include\r\n"
                                       "INC AX\r\n";
    std::ofstream(dir / "inner.inc") << "DEC AX ; inner\r\n";
    // TWO has both a comment line and a bad line in its body: the comment line is left out under
    // the call, and BAD X is shown as written while its error has the replaced 5.
    std::ofstream(dir / "full.asm") << "#MAKE_COM#\r\n"
                                       "ORG 100h\r\n"
                                       "TWO MACRO X   ; two lines\r\n"
                                       "  CLC         ; clear\r\n"
                                       "  ; only a comment\r\n"
                                       "  MOV AL, X   ; load\r\n"
                                       "  BAD X\r\n"
                                       "ENDM\r\n"
                                       "ONE MACRO\r\n"
                                       "  STC ; set\r\n"
                                       "ENDM\r\n"
                                       "NEST MACRO\r\n"
                                       "  ONE\r\n"
                                       "ENDM\r\n"
                                       "START:  MOV AH, 9   ; function\r\n"
                                       "    TWO 5\r\n"
                                       "L1: ONE\r\n"
                                       "    NEST\r\n"
                                       "    INCLUDE part.inc\r\n"
                                       "MSG DB 'Hello, World!$'\r\n"
                                       "    BOGUS\r\n"
                                       "END START\r\n";
    auto r = run_program(kAsm, {"-l", in("full.lst"), in("full.asm")});
    EXPECT_EQ(r.exit_code, 1);
    // Lines brought in show as written (comments kept, parameters not yet replaced), marked I
    // with the file's name and their own numbers, or M under the call, even of a one-line
    // macro; an error sits under the line it belongs to.
    const std::string expected =
        " LINE  ADDR  BYTES                SOURCE\n"
        "    1                             #MAKE_COM#\n"
        "    2                             ORG 100h\n"
        "    3                             TWO MACRO X   ; two lines\n"
        "    4                               CLC         ; clear\n"
        "    5                               ; only a comment\n"
        "    6                               MOV AL, X   ; load\n"
        "    7                               BAD X\n"
        "    8                             ENDM\n"
        "    9                             ONE MACRO\n"
        "   10                               STC ; set\n"
        "   11                             ENDM\n"
        "   12                             NEST MACRO\n"
        "   13                               ONE\n"
        "   14                             ENDM\n"
        "   15  0100  B4 09                START:  MOV AH, 9   ; function\n"
        "   16                                 TWO 5\n"
        "       0102  F8                 M   CLC         ; clear\n"
        "       0103  B0 05              M   MOV AL, X   ; load\n"
        "                                M   BAD X\n"
        "*** error: Illegal instruction: BAD 5 or wrong parameters.\n"
        "   17                             L1: ONE\n"
        "       0105  F9                 M   STC ; set\n"
        "   18                                 NEST\n"
        "                                M   ONE\n"
        "       0106  F9                 M   STC ; set\n"
        "   19                                 INCLUDE part.inc\n"
        "       part.inc\n"
        "    1                           I ; helpers for the test\n"
        "    2  0107  90                 I NOP ; included\n"
        "    3                           I\n"
        "    4                           I     INCLUDE inner.inc\n"
        "       inner.inc\n"
        "    1  0108  48                 I DEC AX ; inner\n"
        "       part.inc\n"
        "    5                           I     BOGUS2 AX ; wrong in the include\n"
        "*** error: Illegal instruction: BOGUS2 AX or wrong parameters.\n"
        "    6  0109  40                 I INC AX\n"
        "   20  010A  48 65 6C 6C 6F 2C    MSG DB 'Hello, World!$'\n"
        "       0110  20 57 6F 72 6C 64\n"
        "       0116  21 24\n"
        "   21                                 BOGUS\n"
        "*** error: Illegal instruction: BOGUS or wrong parameters.\n"
        "   22                             END START\n"
        "   23\n"
        "\n"
        "Symbols:\n"
        "NAME                     KIND     SEGMENT          OFFSET\n"
        "START                    LABEL    (NOSEG)          0100\n"
        "L1                       LABEL    (NOSEG)          0105\n"
        "MSG                      VAR      (NOSEG)          010A\n";
    EXPECT_EQ(slurp(dir / "full.lst"), expected);
    // stderr keeps naming the main source's line.
    EXPECT_EQ(r.err, in("full.asm") + ":16: error: Illegal instruction: BAD 5 or wrong parameters.\n" + in("full.asm") +
                         ":19: error: Illegal instruction: BOGUS2 AX or wrong parameters.\n" + in("full.asm") +
                         ":21: error: Illegal instruction: BOGUS or wrong parameters.\n");
}

// These errors come up while names and macros are collected, before any code is made, and still
// have to appear at their place in the listing.
TEST_F(CliTest, ListingPlacesErrorsFoundBeforeThePassesUnderTheirIncludeLine)
{
    // Two errors in one include, a bad EQU name and a macro defined twice, with good lines between
    // them, so each must be put under its own line.
    std::ofstream(dir / "defs.inc") << "5X EQU 3 ; bad name\n"
                                       "M MACRO\n"
                                       "ENDM\n"
                                       "M MACRO ; again\n"
                                       "ENDM\n";
    // The macro opened on the last line never ends, so its error is known only at the end of the
    // text and is listed there.
    std::ofstream(dir / "defs.asm") << "INCLUDE defs.inc\n"
                                       "RET\n"
                                       "U MACRO\n";
    auto r = run_program(kAsm, {"-l", in("defs.lst"), in("defs.asm")});
    EXPECT_EQ(r.exit_code, 1);
    const std::string expected =
        " LINE  ADDR  BYTES                SOURCE\n"
        "    1                             INCLUDE defs.inc\n"
        "       defs.inc\n"
        "    1                           I 5X EQU 3 ; bad name\n"
        "*** error: EQU cannot start with a number.\n"
        "    2                           I M MACRO\n"
        "    3                           I ENDM\n"
        "    4                           I M MACRO ; again\n"
        "*** error: MACRO name already in use!\n"
        "    5                           I ENDM\n"
        "    2                             RET\n"
        "    3                             U MACRO\n"
        "    4\n"
        "*** error: Unterminated MACRO definition!\n"
        "\n"
        "Symbols:\n"
        "NAME                     KIND     SEGMENT          OFFSET\n";
    // RET has no address or bytes and the symbol table is empty below its heading, because the
    // passes never ran.
    EXPECT_EQ(slurp(dir / "defs.lst"), expected);
}

}  // namespace
