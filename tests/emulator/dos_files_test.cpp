// DOS file services: a file written, read back, sought and deleted inside the program's
// folder; names that lead out of it, links and special files are refused with the DOS error
// code (the cases of each are in program_folder_test.cpp).
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "emulator_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every test gets a new folder, named after the process so that test processes running side by
// side do not share one, and it is removed afterwards with all it holds.
struct DosFiles : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tarnwick-dos-files-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir / "sub"); }
    void TearDown() override { fs::remove_all(dir); }
    // Each call loads the program into a new machine, so only the files in the folder carry over
    // from one run to the next.
    RunResult run(const std::vector<std::string>& body)
    {
        auto m = std::make_shared<Machine>();
        LoadOptions o;
        o.files_folder = dir.string();
        EXPECT_TRUE(m->load_image(ProgramKind::com, com_image(body), o).ok);
        return run_loaded(m, 100000);
    }
};

TEST_F(DosFiles, CreateWriteSeekReadCloseDelete)
{
    // The program writes "hello", seeks to offset 1 and asks for 10 bytes, of which 4 are left.
    // That count is saved in SI before later calls change AX. The buffer is filled with '$', so
    // AH=09h stops printing right after the bytes read.
    RunResult r = run({
        "MOV AH, 3Ch",
        "MOV CX, 0",
        "MOV DX, OFFSET fname",
        "INT 21h",
        "MOV BX, AX",
        "MOV AH, 40h",
        "MOV CX, 5",
        "MOV DX, OFFSET text",
        "INT 21h",
        "MOV AX, 4200h",
        "MOV CX, 0",
        "MOV DX, 1",
        "INT 21h",
        "MOV AH, 3Fh",
        "MOV CX, 10",
        "MOV DX, OFFSET buf",
        "INT 21h",
        "MOV SI, AX",
        "MOV AH, 3Eh",
        "INT 21h",
        "MOV AH, 9",
        "MOV DX, OFFSET buf",
        "INT 21h",
        "MOV AX, 4C00h",
        "INT 21h",
        "fname DB 'C:\\SUB\\Out.TXT', 0",
        "text DB 'hello'",
        "buf DB 10 DUP('$')",
    });
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "ello");
    EXPECT_EQ(r.regs.si, 4);
    // The folder SUB was matched to the existing "sub", while the new file keeps the case the
    // program gave it.
    std::ifstream in(dir / "sub" / "Out.TXT");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "hello");

    r = run(
        {"MOV AH, 41h", "MOV DX, OFFSET fname", "INT 21h", "MOV AX, 4C00h", "INT 21h", "fname DB 'sub/out.txt', 0"});
    ASSERT_TRUE(r.exited);
    EXPECT_FALSE(fs::exists(dir / "sub" / "Out.TXT"));  // found ignoring case, then deleted
}

TEST_F(DosFiles, NamesOutsideTheFolderAreRefused)
{
    // The link points to a file beside the test folder that does not exist. A create that followed
    // it would make that file, which the last check looks for.
    fs::create_symlink("../tarnwick-dos-outside.txt", dir / "dangling.txt");
    // Opening a FIFO for reading normally blocks until a writer comes, so it has to be refused
    // without waiting.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    // The expected DOS codes are 2 for file not found, 3 for path not found and 5 for access
    // denied.
    struct Case {
        const char* name;
        const char* function;
        uint16_t error;
    } cases[] = {
        {"..\\\\secret.txt", "3Dh", 3}, {"/../x.txt", "3Ch", 3},   {"sub/../../y.txt", "3Ch", 3},
        {"missing.txt", "3Dh", 2},      {"missing.txt", "41h", 2},    {"dangling.txt", "3Ch", 5},
        {"DANGLING.TXT", "3Dh", 5},     {"fifo.txt", "3Dh", 5},       {"fifo.txt", "3Ch", 5},
    };
    for (const auto& c : cases) {
        // MOV leaves the flags alone, so JNC still sees the carry flag from INT 21h after AX has
        // been saved. DI=1 means that the call failed.
        RunResult r =
            run({std::string("MOV AH, ") + c.function, "MOV AL, 0", "MOV DX, OFFSET fname", "INT 21h", "MOV SI, AX",
                 "MOV DI, 0", "JNC ok", "MOV DI, 1", "ok: INT 20h", std::string("fname DB '") + c.name + "', 0"});
        ASSERT_TRUE(r.exited) << r.error;
        EXPECT_EQ(r.regs.di, 1) << c.name;
        EXPECT_EQ(r.regs.si, c.error) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "x.txt"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "y.txt"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "tarnwick-dos-outside.txt"));
}

}  // namespace
