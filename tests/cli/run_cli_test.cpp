// tarnwick-run from the outside: what it prints and the exit status for each way a run ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/assemble.h"
#include "support/run_program.h"
#include "support/special_files.h"

namespace fs = std::filesystem;

namespace {
// Writes tiny programs into a temporary folder, as machine code given here or as source assembled
// by com_of, and runs them through run_program. A program that ends normally passes on its own
// status. The tool's statuses are 250 for bad usage or a WAV it cannot write, 251 for a CPU halted
// for good, 252 for no key left, 253 for the instruction limit, 254 for an emulation error and 255
// for an image it cannot load. The later tests cover the key scripts, the screen, trace and WAV
// options, and files that are no programs.
const std::string kRun = std::string(TARNWICK_BUILD_DIR) + "/tarnwick-run";

// The folder name joins the process id and the test's name, so tests stay apart whether they share
// a process or not. current_test_info() is null outside a running test, so the fixture can only be
// built by googletest.
struct RunCliTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tarnwick-run-cli-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the full path, so a call can stand directly in an argument list. The temporary
    // stream closes at the end of its statement, so the file is complete before the emulator opens
    // it. A name used again is overwritten.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return (dir / name).string();
    }
};

// Hand-made COM programs (bytes as ndisasm shows them).
const std::vector<uint8_t> kHello = {0xB4, 0x09, 0xBA, 0x0C, 0x01, 0xCD, 0x21, 0xB8, 0x2A,
                                     0x4C, 0xCD, 0x21, 'H',  'i',  '\r', '\n', '$'};  // prints, exits with 42
// The displacement FEh is -2, counted from the end of the two-byte jump, so it lands on itself.
// Only --max-instructions ends this program.
const std::vector<uint8_t> kLoop = {0xEB, 0xFE};                                      // JMP $
// The case using this needs a DOS service the emulator lacks. If AH=5Bh is ever emulated, it needs
// another function number.
const std::vector<uint8_t> kUnemulated = {0xB4, 0x5B, 0xCD, 0x21};                    // INT 21h AH=5Bh
// With interrupts off no timer or key interrupt can wake the HLT, so the tool can report a final
// stop instead of waiting.
const std::vector<uint8_t> kHalt = {0xFA, 0xF4};                                      // CLI, HLT
// Reads and echoes a key, compares it with 0Dh and jumps back 8 bytes to the start until it
// matches. INT 20h then ends with status 0.
const std::vector<uint8_t> kEcho = {0xB4, 0x01, 0xCD, 0x21, 0x3C, 0x0D, 0x75, 0xF8, 0xCD, 0x20};  // echo to Enter
// This call only looks for a key and never waits, so the loop would spin forever on an empty
// script. The run must still end with 252, like a blocking read.
const std::vector<uint8_t> kPollKeys = {0xB4, 0x01, 0xCD, 0x16, 0x74, 0xFA};  // MOV AH,1; INT 16h; JZ back
// Has no exit of its own: it loops until the script is used up, so a good script ends with 252.
const std::vector<uint8_t> kReadKeys = {0xB4, 0x00, 0xCD, 0x16, 0x88, 0xE2,
                                        0xB4, 0x02, 0xCD, 0x21, 0xEB, 0xF4};  // print scan codes

TEST_F(RunCliTest, ExitStatusTellsHowTheRunEnded)
{
    // An empty err leaves stderr unchecked, while out is compared in every case. The files are
    // written as the table is built, before the first run, so each needs its own name.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"exit code", {write("hello.com", kHello)}, 42, "Hi\r\n", ""},
        {"limit",
         {"--max-instructions", "1000", write("loop.com", kLoop)},
         253,
         "",
         "tarnwick-run: the limit of 1000 instructions was reached\n"},
        {"error",
         {write("bad.com", kUnemulated)},
         254,
         "",
         "tarnwick-run: INT 21h AH=5Bh is not emulated (at 0100:0102)\n"},
        {"halted",
         {write("halt.com", kHalt)},
         251,
         "",
         "tarnwick-run: HLT with interrupts off: the CPU has stopped for good at 0100:0101\n"},
        {"keys echoed to Enter", {"--keys", "ab\\r", write("echo.com", kEcho)}, 0, "ab\r", ""},
        {"no key left",
         {"--keys", "ab", write("echo2.com", kEcho)},
         252,
         "ab",
         "tarnwick-run: the program waits for a key and none is left (at 0100:0102)\n"},
        {"polling with no key left",
         {write("poll.com", kPollKeys)},
         252,
         "",
         "tarnwick-run: the program waits for a key and none is left (at 0100:0102)\n"},
        {"missing file",
         {(dir / "none.com").string()},
         255,
         "",
         "tarnwick-run: Cannot read " + (dir / "none.com").string() + ": No such file or directory\n"},
        {"damaged exe",
         {write("bad.exe", {'M', 'Z', 1})},
         255,
         "",
         "tarnwick-run: The EXE header is cut short: 3 bytes, a header has at least 28\n"},
        {"unknown kind", {write("x.txt", {1})}, 255, "", ""},
        {"usage", {"--max-instructions", "x", "a.com"}, 250, "", ""},
        {"no program", {}, 250, "", ""},
    };
    for (const auto& c : cases) {
        ProgramResult r = run_program(kRun, c.args);
        EXPECT_EQ(r.exit_code, c.status) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        if (!c.err.empty()) {
            // Compares only the end of stderr, so other text may come before the message. The min
            // keeps the start position from wrapping below zero when stderr is shorter than
            // expected; then all of it is compared.
            EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), c.err.size())), c.err) << c.what;
        }
    }
}

TEST_F(RunCliTest, KeyScriptsNameSpecialKeys)
{
    // Each key's scan code is printed as a character: Up 48h 'H', F1 3Bh ';', Esc 01h, Enter 1Ch.
    ProgramResult r = run_program(
        kRun, {"--max-instructions", "100000", "--keys", "\\{up}\\{F1}\\e\\x0d", write("k.com", kReadKeys)});
    EXPECT_EQ(r.exit_code, 252);
    EXPECT_EQ(r.out, std::string("H;\x01\x1C"));
    // An unknown escape, an unknown key name, a hex escape with one digit and a lone backslash at
    // the end. Each must be refused as bad usage, with a message that names the option.
    for (const char* bad : {"\\q", "\\{nokey}", "\\x1", "a\\"}) {
        ProgramResult b = run_program(kRun, {"--keys", bad, write("k2.com", kReadKeys)});
        EXPECT_EQ(b.exit_code, 250) << bad;
        EXPECT_NE(b.err.find("--keys"), std::string::npos) << b.err;
    }
}

TEST_F(RunCliTest, ScreenShowsTheTextScreenAtTheEnd)
{
    ProgramResult r = run_program(kRun, {"--screen", write("hello.com", kHello)});
    EXPECT_EQ(r.exit_code, 42);
    EXPECT_EQ(r.out.substr(0, 8), "Hi\r\nHi\n\n");  // the output, then row 0 and the empty row 1
    // One line end comes from the program's own CR LF and 25 from the screen's rows, since empty
    // rows are printed too.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 25);
}

TEST_F(RunCliTest, TracePrintsEachInstruction)
{
    ProgramResult r = run_program(kRun, {"--trace", write("hello.com", kHello)});
    EXPECT_EQ(r.exit_code, 42);
    EXPECT_EQ(r.err.substr(0, 38), "0100:0100  B409           mov ah, 0x09");
    // One line per instruction executed: MOV AH, MOV DX, INT 21h, MOV AX, INT 21h. The trace goes
    // to stderr and leaves the program's output unmixed.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 5);
}

TEST_F(RunCliTest, HelpDocumentsTheStatuses)
{
    ProgramResult r = run_program(kRun, {"--help"});
    EXPECT_EQ(r.exit_code, 0);
    for (const char* s : {"--keys", "--max-instructions", "--screen", "--trace", "--wav", "253", "254", "255"})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

// Assembles in this process, without the tarnwick-asm tool. The ORG makes label offsets match the
// address where a COM image is loaded. Errors are recorded against the calling test, but the bytes
// are still returned.
std::vector<uint8_t> com_of(const std::vector<std::string>& body)
{
    std::vector<std::string> lines = {"#MAKE_COM#", "ORG 100h"};
    lines.insert(lines.end(), body.begin(), body.end());
    auto a = assemble_lines(lines);
    EXPECT_TRUE(a->errors.empty()) << ::testing::PrintToString(a->errors);
    return a->bytes;
}

// The RETF goes to the same byte under another segment. t lies at 0109h after nine bytes of code;
// with CS raised by 1 and the offset lowered by 10h, that is 0101:00F9, still linear address
// 1109h. So the INT 20h runs, but CS no longer holds the PSP segment.
TEST_F(RunCliTest, EndingOutsideThePspIsAnError)
{
    ProgramResult r = run_program(
        kRun, {write("far.com", com_of({"MOV AX, CS", "INC AX", "PUSH AX", "MOV AX, OFFSET t - 10h", "PUSH AX", "RETF",
                                        "t: INT 20h"}))});
    EXPECT_EQ(r.exit_code, 254);
    EXPECT_EQ(r.err,
              "tarnwick-run: INT 20h at 0101:00F9 would not end the program on DOS: it needs CS to hold the PSP "
              "segment (0100), and CS is 0101. End with INT 21h AH=4Ch instead\n");
}

// A tone of 440 Hz for 9 timer ticks, then the bell: the WAV file is compared byte for byte
// with the one checked in (TARNWICK_UPDATE_GOLDEN=1 rewrites it after a deliberate change).
TEST_F(RunCliTest, WavHoldsWhatTheSpeakerPlayed)
{
    // The divisor 2712 is the timer's 1193182 Hz divided by 440, sent low byte first. Bits 0 and 1
    // of port 61h turn the speaker on and off. ES = 0 makes 46Ch the BIOS tick counter, and nine
    // ticks last about half a second.
    std::string program = write(
        "tone.com", com_of({"MOV AL, 0B6h", "OUT 43h, AL", "MOV AX, 2712", "OUT 42h, AL", "MOV AL, AH", "OUT 42h, AL",
                            "IN AL, 61h", "OR AL, 3", "OUT 61h, AL", "MOV AX, 0", "MOV ES, AX", "MOV BX, ES:[46Ch]",
                            "ADD BX, 9", "w: CMP ES:[46Ch], BX", "JB w", "IN AL, 61h", "AND AL, 0FCh", "OUT 61h, AL",
                            "MOV AX, 0E07h", "INT 10h", "INT 20h"}));
    std::string wav = (dir / "tone.wav").string();
    ProgramResult r = run_program(kRun, {"--wav", wav, program});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::ifstream in(wav, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain PCM WAV header takes 44 bytes, so a longer file holds samples. Stopping here also
    // keeps the substr calls below within the string.
    ASSERT_GT(written.size(), 44u);
    EXPECT_EQ(written.substr(0, 4), "RIFF");
    EXPECT_EQ(written.substr(8, 8), "WAVEfmt ");
    const fs::path golden = fs::path(TARNWICK_FIXTURES) / "sound" / "tone.wav";
    // Being set is enough, whatever the value. The copy comes before the comparison, so an
    // updating run compares the new file with itself.
    if (std::getenv("TARNWICK_UPDATE_GOLDEN")) fs::copy_file(wav, golden, fs::copy_options::overwrite_existing);
    std::ifstream g(golden, std::ios::binary);
    std::string expected((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>());
    // EXPECT_TRUE on the comparison keeps a mismatch from dumping two binary files into the log.
    EXPECT_TRUE(written == expected) << "the WAV differs from " << golden << " (" << written.size() << " bytes, "
                                     << expected.size() << " expected)";

    // A run without sound writes silence as long as the run; a WAV that cannot be written fails.
    ProgramResult quiet = run_program(kRun, {"--wav", (dir / "quiet.wav").string(), write("hello.com", kHello)});
    EXPECT_EQ(quiet.exit_code, 42);
    EXPECT_TRUE(fs::exists(dir / "quiet.wav"));
    ProgramResult bad = run_program(kRun, {"--wav", (dir / "none" / "x.wav").string(), write("hello.com", kHello)});
    // The folder "none" does not exist. The failed write replaces the program's own 42, so a lost
    // recording cannot pass for success.
    EXPECT_EQ(bad.exit_code, 250);
    EXPECT_NE(bad.err.find("cannot write"), std::string::npos) << bad.err;
}

// A folder, a FIFO, a socket, a device or a link to one, or a file larger than any image,
// given as the program or lying where its .binf should be: refused before anything is read,
// within a memory ceiling far below what reading them whole would take.
TEST_F(RunCliTest, FilesThatAreNoProgramsAreRefused)
{
    fs::create_directory(dir / "folder.com");
    fs::create_directory_symlink(dir / "folder.com", dir / "to_folder.com");
    ASSERT_EQ(::mkfifo((dir / "fifo.com").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero.com");
    fs::create_symlink("/dev/null", dir / "null.bin");
    ASSERT_TRUE(make_socket((dir / "socket.exe").string()));
    // 300 << 20 is the 314572800 bytes named in the expected message.
    std::filesystem::resize_file(write("large.com", {0x90}), 300u << 20);  // sparse: no disk used
    write("fifo_binf.bin", {0x90, 0xCD, 0x20});
    // Opening a FIFO for reading blocks until a writer appears, so the type must be checked before
    // the open.
    ASSERT_EQ(::mkfifo((dir / "fifo_binf.binf").c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // how stderr ends
    } cases[] = {
        {{"folder.com"}, 255, "folder.com is a folder, not a regular file\n"},
        {{"to_folder.com"}, 255, "to_folder.com is a folder, not a regular file\n"},
        {{"fifo.com"}, 255, "fifo.com is a FIFO, not a regular file\n"},
        {{"zero.com"}, 255, "zero.com is a device, not a regular file\n"},
        {{"null.bin"}, 255, "null.bin is a device, not a regular file\n"},
        {{"socket.exe"}, 255, "socket.exe is a socket, not a regular file\n"},
        {{"large.com"}, 255, "large.com has 314572800 bytes: more than the emulator loads (2 MiB at most)\n"},
        {{"fifo_binf.bin"}, 255, "--binf-defaults runs it with them\n"},
    };
    RunSettings ceiling;
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer reserves more for its shadow memory alone
    // 256 MiB is less than the 300 MiB of large.com, so reading that file whole could not succeed
    // under this ceiling.
    ceiling.address_space = uint64_t(256) << 20;
#endif
    ceiling.guard_seconds = 60;
    for (Case& c : cases) {
        // The table holds bare names, with the file as the last argument. The full path replaces
        // it here, and stderr then ends with the name and the reason.
        c.args.back() = (dir / c.args.back()).string();
        ProgramResult r = run_program(kRun, c.args, ceiling);
        EXPECT_EQ(r.exit_code, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), c.err.size())), c.err) << c.args.back();
    }
    // The CPU core maps 1 GiB of address space for its translations: runs go without the ceiling.
    EXPECT_NE(run_program(kRun, {(dir / "fifo_binf.bin").string()}).err.find("fifo_binf.binf is a FIFO"),
              std::string::npos);
    // With the option the FIFO beside the program no longer stops the run: the NOP and INT 20h
    // execute and the status is 0.
    EXPECT_EQ(run_program(kRun, {"--binf-defaults", (dir / "fifo_binf.bin").string()}).exit_code, 0);
}

}  // namespace
