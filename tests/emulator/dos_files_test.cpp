// DOS file services: a file written, read back, sought and deleted inside the program's
// folder; names that lead out of it are refused with the DOS error code.
#include <filesystem>
#include <fstream>

#include "emulator/dos_path.h"
#include "emulator_fixture.h"

namespace fs = std::filesystem;

namespace {

struct DosFiles : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tarnwick-dos-files-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir / "sub"); }
    void TearDown() override { fs::remove_all(dir); }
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
    fs::create_directories(dir.parent_path() / "tarnwick-outside");
    struct Case {
        const char* name;
        const char* function;
        uint16_t error;
    } cases[] = {
        {"..\\\\secret.txt", "3Dh", 3}, {"/../x.txt", "3Ch", 3},   {"sub/../../y.txt", "3Ch", 3},
        {"missing.txt", "3Dh", 2},      {"missing.txt", "41h", 2},
    };
    for (const auto& c : cases) {
        RunResult r =
            run({std::string("MOV AH, ") + c.function, "MOV AL, 0", "MOV DX, OFFSET fname", "INT 21h", "MOV SI, AX",
                 "MOV DI, 0", "JNC ok", "MOV DI, 1", "ok: INT 20h", std::string("fname DB '") + c.name + "', 0"});
        ASSERT_TRUE(r.exited) << r.error;
        EXPECT_EQ(r.regs.di, 1) << c.name;
        EXPECT_EQ(r.regs.si, c.error) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "x.txt"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "y.txt"));
}

TEST(DosPath, StaysInsideTheFolder)
{
    fs::path root = fs::temp_directory_path() / "tarnwick-dos-path";
    fs::create_directories(root / "in");
    fs::create_directory_symlink("/etc", root / "in" / "link");
    std::string in = (root / "in").string();
    EXPECT_EQ(confined_path(in, "A.TXT"), (root / "in" / "A.TXT").string());
    EXPECT_EQ(confined_path(in, "C:\\A.TXT"), (root / "in" / "A.TXT").string());
    for (const char* out : {"..\\x", "link\\passwd", "", "C:", ".", "a\\..\\..", "A\x01.TXT", "A?.TXT", "*.*", "A|B",
                            "SUB\\A<B.TXT", "A\"B", "C:A:B"})
        EXPECT_FALSE(confined_path(in, out)) << out;
    fs::remove_all(root);
}

}  // namespace
