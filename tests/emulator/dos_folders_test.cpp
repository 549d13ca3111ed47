// DOS folder and directory services inside the program's folder: finding files, making,
// changing and removing folders, attributes, renaming, dates, free space, devices, and the
// limits of what one run may write. Each case runs in a fresh copy of the same small folder.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "emulator_fixture.h"

namespace fs = std::filesystem;

namespace {

// One program and what it must leave behind. The output is compared before check runs, so check
// only has to look at registers and host files; a null check leaves the verdict to the output. The
// name also becomes the test name and part of the folder name, so keep it to letters, digits and
// underscores.
struct FolderCase {
    const char* name;
    std::vector<std::string> body;
    std::string output;
    std::function<void(const RunResult&, const fs::path&)> check = nullptr;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

// Owns one host directory: the constructor fills it and the destructor deletes it, also when an
// ASSERT leaves the test early. The process id and the tag keep tests running side by side apart.
// A copy would delete the directory when it dies, so hand it on by reference.
struct Folder {
    fs::path dir;
    explicit Folder(const std::string& tag)
        : dir(fs::temp_directory_path() / ("tarnwick-dos-folders-" + std::to_string(getpid()) + "-" + tag))
    {
        // A directory left by an earlier process with the same id would add stray names to the
        // listings.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        std::ofstream(dir / "DATA.TXT") << "hello";
        std::ofstream(dir / "b.bin") << "xy";
        std::ofstream(dir / "sub" / "INNER.TXT") << "in";
        std::ofstream(dir / "Long File Name.text") << "not 8.3";
    }
    ~Folder() { fs::remove_all(dir); }
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one. The instruction limit stops a program that loops forever, which the tests
    // then see as exited being false.
    RunResult run(const std::vector<std::string>& body, uint64_t max_instructions = 200000) const
    {
        auto m = std::make_shared<Machine>();
        LoadOptions o;
        o.files_folder = dir.string();
        EXPECT_TRUE(m->load_image(ProgramKind::com, com_image(body), o).ok);
        return run_loaded(m, max_instructions);
    }
};

// Prints "E" and the error in AL as a letter ('A' + code) when CF is set after the call,
// "+" otherwise; keeps AX in SI, and DX and the flags as the call left them.
std::vector<std::string> call_and_report(std::vector<std::string> lines, const std::string& label)
{
    // MOV leaves the flags alone, so JNC still sees the carry of the call. On error 5 the code
    // prints 'E', puts 5 + 'A' = 'F' in DL and falls through to the label, which prints it: "EF".
    // ADD changes the flags, hence PUSHF and POPF around it. AX is not put back, only kept in SI.
    // The label must be unique within a program, also among its data names.
    lines.insert(lines.end(), {"INT 21h", "PUSHF", "PUSH DX", "MOV SI, AX", "MOV DL, '+'", "JNC " + label,
                               "MOV DL, 'E'", "MOV AH, 2", "INT 21h", "MOV DX, SI", "ADD DL, 'A'",
                               label + ": MOV AH, 2", "INT 21h", "POP DX", "POPF"});
    return lines;
}

// Lists what AH=4Eh/4Fh find for the pattern and attributes: each name and a blank, then
// "#" and the final error as a letter ('A' + code: 'S' is 12h, no more files).
std::vector<std::string> list_files(const std::string& pattern, int attributes)
{
    // Find first and find next share the INT 21h at n, so AH must hold 4Fh before the jump back.
    // The results land in dta, whose 43 bytes are the size of a find record, with the
    // zero-terminated name at offset 1Eh. The error goes to BX before printing, as AH=2 overwrites
    // AX. The pattern stands between single quotes and must not contain one.
    return {"MOV AH, 1Ah",
            "LEA DX, dta",
            "INT 21h",
            "MOV AH, 4Eh",
            "MOV CX, " + std::to_string(attributes),
            "LEA DX, spec",
            "n: INT 21h",
            "JC done",
            "LEA SI, dta + 1Eh",
            "c: MOV DL, [SI]",
            "CMP DL, 0",
            "JE b",
            "MOV AH, 2",
            "INT 21h",
            "INC SI",
            "JMP c",
            "b: MOV DL, ' '",
            "MOV AH, 2",
            "INT 21h",
            "MOV AH, 4Fh",
            "JMP n",
            "done: MOV BX, AX",
            "MOV DL, '#'",
            "MOV AH, 2",
            "INT 21h",
            "MOV DL, BL",
            "ADD DL, 'A'",
            "INT 21h",
            "INT 20h",
            "spec DB '" + pattern + "', 0",
            "dta DB 43 DUP(0)"};
}

// The lines, the end of the program, and a name they use (none when label is empty).
std::vector<std::string> with_name(std::vector<std::string> lines, const std::string& label, const std::string& text)
{
    // The exit comes before the data so that the CPU does not run into the name's bytes. Programs
    // with several names pass an empty label and jump over their own data to "e: NOP", which falls
    // into this exit.
    lines.push_back("INT 20h");
    if (!label.empty()) lines.push_back(label + " DB '" + text + "', 0");
    return lines;
}

std::vector<std::string> join_lines(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Shared by the two tables below; each is instantiated under its own prefix.
class Folders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Folders, WorkInsideTheProgramsFolder)
{
    const FolderCase& c = GetParam();
    Folder f(c.name);
    RunResult r = f.run(c.body);
    // A program cut off midway has registers and files that mean nothing, so the test stops here
    // with its error.
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, c.output);
    if (c.check) c.check(r, f.dir);
}

// The expected strings fix the order as well as the names: host b.bin comes out as B.BIN, before
// DATA.TXT. Attribute 10h adds folders to the ordinary files. A pattern without a match ends in
// 'S' (12h), while a missing folder ends in 'D' (3, path not found).
const FolderCase kFind[] = {
    {"all_files", list_files("*.*", 0), "B.BIN DATA.TXT #S"},  // no folders, no long names
    {"with_folders", list_files("C:\\*.*", 0x10), "B.BIN DATA.TXT SUB #S"},
    {"by_extension", list_files("*.txt", 0), "DATA.TXT #S"},
    {"question_marks", list_files("?.B*", 0), "B.BIN #S"},
    {"in_a_folder", list_files("SUB\\*.*", 0x10), ". .. INNER.TXT #S"},
    {"one_name", list_files("data.txt", 0), "DATA.TXT #S"},
    {"nothing_matches", list_files("*.XYZ", 0), "#S"},
    {"missing_folder", list_files("NOPE\\*.*", 0), "#D"},
    {"a_device", list_files("NUL", 0), "NUL #S"},
};
INSTANTIATE_TEST_SUITE_P(Find, Folders, ::testing::ValuesIn(kFind),
                         [](const auto& info) { return std::string(info.param.name); });

// Each "+" or "E" with a letter in the output is one reported call, in program order. In the first
// case the second AH=39h meets the folder just made: "EF" is error 5. AH=9 prints up to a '$', so
// the zero that ends the current folder's name is printed too, and the expected string needs its
// explicit length of 9. In the third case, opening in a missing folder gives 3 ('D'), a missing
// file in an existing folder 2 ('C'), and changing to that missing name 3 again.
const FolderCase kFolders[] = {
    {"make_change_and_ask",
     with_name(join_lines({call_and_report({"MOV AH, 39h", "LEA DX, n"}, "a"),
                           call_and_report({"MOV AH, 39h", "LEA DX, n"}, "b"),
                           call_and_report({"MOV AH, 3Bh", "LEA DX, n"}, "c"),
                           call_and_report({"MOV AH, 3Ch", "MOV CX, 0", "LEA DX, f"}, "d"),
                           {"MOV AH, 47h", "MOV DL, 0", "LEA SI, cwd", "INT 21h", "MOV AH, 9", "LEA DX, cwd",
                            "INT 21h", "JMP e", "f DB 'F.TXT', 0", "cwd DB 64 DUP('$')", "e: NOP"}}),
               "n", "New"),
     std::string("+EF++NEW\0", 9),
     [](const RunResult&, const fs::path& dir) { EXPECT_TRUE(fs::exists(dir / "New" / "F.TXT")); }},
    {"change_up_and_remove",
     with_name(join_lines({call_and_report({"MOV AH, 3Bh", "LEA DX, s"}, "a"),
                           call_and_report({"MOV AH, 3Ah", "LEA DX, r"}, "b"),
                           call_and_report({"MOV AH, 3Bh", "LEA DX, u"}, "c"),
                           call_and_report({"MOV AH, 3Bh", "LEA DX, u"}, "d"),
                           call_and_report({"MOV AH, 39h", "LEA DX, m"}, "g"),
                           call_and_report({"MOV AH, 3Ah", "LEA DX, m"}, "h"),
                           call_and_report({"MOV AH, 3Ah", "LEA DX, s"}, "i"),
                           {"JMP e", "s DB 'sub', 0", "r DB '\\sub', 0", "u DB '..', 0", "m DB 'EMPTY', 0",
                            "e: NOP"}}),
               "", ""),
     "+EQ+ED++EF",  // the current folder cannot go, nor ".." above the root, nor a folder with files
     [](const RunResult&, const fs::path& dir) {
         EXPECT_FALSE(fs::exists(dir / "EMPTY"));
         // The last AH=3Ah was refused with error 5, so the folder must still hold its file.
         EXPECT_TRUE(fs::exists(dir / "sub" / "INNER.TXT"));
     }},
    {"paths_missing_and_files_missing",
     with_name(join_lines({call_and_report({"MOV AX, 3D00h", "LEA DX, a"}, "x"),
                           call_and_report({"MOV AX, 3D00h", "LEA DX, b"}, "y"),
                           call_and_report({"MOV AH, 3Bh", "LEA DX, b"}, "z"),
                           {"JMP e", "a DB 'NOPE\\A.TXT', 0", "b DB 'SUB\\NONE.TXT', 0", "e: NOP"}}),
               "", ""),
     "EDECED"},
    {"attributes",
     with_name(join_lines({call_and_report({"MOV AX, 4300h", "LEA DX, d"}, "a"),
                           {"MOV BP, CX"},
                           call_and_report({"MOV AX, 4300h", "LEA DX, s"}, "b"),
                           {"MOV DI, CX"},
                           call_and_report({"MOV AX, 4301h", "MOV CX, 21h", "LEA DX, d"}, "c"),
                           call_and_report({"MOV AX, 4300h", "LEA DX, d"}, "g"),
                           {"MOV BX, CX"},
                           call_and_report({"MOV AX, 4300h", "LEA DX, n"}, "h"),
                           {"JMP e", "d DB 'data.txt', 0", "s DB 'SUB', 0", "n DB 'NONE', 0", "e: NOP"}}),
               "", ""),
     "++++EC",
     [](const RunResult& r, const fs::path& dir) {
         // The program copies CX to BP, DI and BX after each query because the next call
         // overwrites it; the reporting code leaves these registers alone. 20h is the archive bit.
         EXPECT_EQ(r.regs.bp, 0x20);
         // 10h marks a folder.
         EXPECT_EQ(r.regs.di, 0x10);
         EXPECT_EQ(r.regs.bx, 0x21);
         // Read-only (01h) set through DOS must reach the host file as a missing owner write
         // permission.
         EXPECT_EQ(fs::status(dir / "DATA.TXT").permissions() & fs::perms::owner_write, fs::perms::none);
     }},
    {"rename",
     with_name(join_lines({call_and_report({"PUSH DS", "POP ES", "MOV AH, 56h", "LEA DX, a", "LEA DI, b"}, "x"),
                           call_and_report({"MOV AH, 56h", "LEA DX, a", "LEA DI, b"}, "y"),
                           call_and_report({"MOV AH, 56h", "LEA DX, c", "LEA DI, b"}, "z"),
                           {"JMP e", "a DB 'DATA.TXT', 0", "b DB 'SUB\\MOVED.TXT', 0", "c DB 'B.BIN', 0",
                            "e: NOP"}}),
               "", ""),
     "+ECEF",
     [](const RunResult&, const fs::path& dir) {
         // AH=56h takes the new name from ES:DI, so the program first copies DS to ES. The second
         // rename fails with 2 because this move has already taken the source away.
         EXPECT_TRUE(fs::exists(dir / "sub" / "MOVED.TXT"));
         // Renaming onto the existing MOVED.TXT fails with 5 and must leave the source in place.
         EXPECT_TRUE(fs::exists(dir / "b.bin"));
     }},
    {"date_and_time_of_a_file",
     with_name(join_lines({{"MOV AX, 3D02h", "LEA DX, d", "INT 21h", "MOV BX, AX"},
                           call_and_report({"MOV AX, 5701h", "MOV CX, 6000h", "MOV DX, 5A21h"}, "a"),
                           call_and_report({"MOV AX, 5700h"}, "b"),
                           {"MOV BP, CX", "MOV DI, DX"}}),
               "d", "DATA.TXT"),
     "++",
     [](const RunResult& r, const fs::path&) {
         // The hour is in the top five bits: 6000h >> 11 = 12.
         EXPECT_EQ(r.regs.bp, 0x6000);  // 12:00:00
         // Seven bits of years since 1980, four of month, five of day: 5A21h is 45, 1, 1.
         EXPECT_EQ(r.regs.di, 0x5A21);  // 2025-01-01
     }},
    {"free_space_psp_and_dta",
     {"MOV AH, 36h", "MOV DL, 0", "INT 21h", "MOV SI, AX", "MOV DI, DX", "MOV BP, BX", "MOV AH, 1Ah", "MOV DX, 1234h",
      "INT 21h", "MOV AH, 2Fh", "INT 21h", "MOV CX, BX", "MOV AH, 62h", "INT 21h", "MOV DX, ES", "INT 20h"},
     "",
     [](const RunResult& r, const fs::path&) {
         // AH=36h returns sectors per cluster in AX, clusters in total in DX and free ones in BX;
         // the program saves them before the next calls.
         EXPECT_EQ(r.regs.si, 8);  // 4 KiB clusters of 512-byte sectors
         // 16384 clusters of 4 KiB are 64 MiB, the limit on what a run may write. The files
         // already in the folder do not lower the free count below.
         EXPECT_EQ(r.regs.di, 16384);
         EXPECT_EQ(r.regs.bp, 16384);
         // AH=2Fh gives back the offset set with AH=1Ah.
         EXPECT_EQ(r.regs.cx, 0x1234);
         // The PSP segment from AH=62h.
         EXPECT_EQ(r.regs.bx, 0x0100);
         // ES still holds the segment from AH=2Fh, which is the DS that AH=1Ah was called with.
         EXPECT_EQ(r.regs.dx, 0x0100);
     }},
    {"devices",
     with_name(join_lines({{"MOV AX, 3D02h", "LEA DX, n", "INT 21h", "MOV BX, AX", "MOV AH, 40h", "MOV CX, 5",
                            "LEA DX, n", "INT 21h", "MOV SI, AX", "MOV AH, 3Fh", "INT 21h", "MOV DI, AX",
                            "MOV AX, 4400h", "INT 21h", "MOV BP, DX", "MOV AX, 3D01h", "LEA DX, c", "INT 21h",
                            "MOV BX, AX", "MOV AH, 40h", "MOV CX, 2", "LEA DX, h", "INT 21h", "MOV AX, 3D01h",
                            "LEA DX, p", "INT 21h", "MOV BX, AX", "MOV AH, 40h", "INT 21h", "JMP e",
                            "n DB 'nul', 0", "c DB 'C:\\SUB\\CON.TXT', 0", "p DB 'PRN', 0", "h DB 'hi'", "e: NOP"}}),
               "", ""),
     "hi",
     [](const RunResult& r, const fs::path& dir) {
         // NUL takes the five bytes, and the read that follows returns none.
         EXPECT_EQ(r.regs.si, 5);
         EXPECT_EQ(r.regs.di, 0);
         // Bit 7 says the handle is a device, bit 2 that it is NUL.
         EXPECT_EQ(r.regs.bp, 0x8084);
         // Device names must not become host files. CON is recognised even behind a folder and
         // with an extension, so "hi" reaches the output; what is written to PRN does not.
         EXPECT_FALSE(fs::exists(dir / "nul"));
         EXPECT_FALSE(fs::exists(dir / "PRN"));
     }},
};
INSTANTIATE_TEST_SUITE_P(Folders, Folders, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiskLimits, FilesPast512AreTooMany)
{
    // Makes F0000.TXT, F0001.TXT... until DOS refuses; SI counts them, AX the refusal.
    Folder f("limit-files");
    // The name is counted up in place, from the last digit at index 4. A digit past '9' becomes
    // '0' and DEC BX carries into the one before: F0009 turns into F0010. Every file is closed at
    // once, so open handles do not pile up and the count of files made is what is tested.
    RunResult r = f.run({"MOV SI, 0", "l: MOV AH, 3Ch", "MOV CX, 0", "LEA DX, fname", "INT 21h", "JC full",
                         "MOV BX, AX", "MOV AH, 3Eh", "INT 21h", "INC SI", "MOV BX, 4", "d: INC fname[BX]",
                         "CMP fname[BX], '9'", "JBE l", "MOV fname[BX], '0'", "DEC BX", "JMP d", "full: INT 20h",
                         "fname DB 'F0000.TXT', 0"},
                        20000000);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.si, 512);
    // JC leaves before AX is reused, so it still holds error 4, too many open files.
    EXPECT_EQ(r.regs.ax, 4);
    EXPECT_EQ(r.machine->take_notices(),
              std::vector<std::string>{
                  "the program has made 512 files, all a run may make: DOS answers that there are too many"});
}

TEST(DiskLimits, WritingPast64MiBFillsTheDisk)
{
    // Writes 32 KiB at a time until a write takes less; BP:DI counts the bytes written.
    Folder f("limit-bytes");
    // A full disk shows as a write that takes fewer bytes than asked, with carry clear; carry
    // would lead to bad. 2048 writes of 32 KiB fill the limit exactly, so the next one takes 0 and
    // ends the loop. One more write follows, and its count goes to SI.
    RunResult r = f.run({"MOV AH, 3Ch", "MOV CX, 0", "LEA DX, fname", "INT 21h", "MOV BX, AX", "MOV DI, 0",
                         "MOV BP, 0", "l: MOV AH, 40h", "MOV CX, 8000h", "MOV DX, 0", "INT 21h", "JC bad",
                         "ADD DI, AX", "ADC BP, 0", "CMP AX, CX", "JE l", "MOV AH, 40h", "INT 21h", "MOV SI, AX",
                         "MOV AH, 36h", "MOV DL, 0", "INT 21h", "INT 20h", "bad: INT 3", "fname DB 'BIG.DAT', 0"},
                        20000000);
    ASSERT_TRUE(r.exited) << r.error;
    // ADC carries each overflow of DI into BP, so 64 MiB ends as BP = 0400h and DI = 0.
    EXPECT_EQ(uint32_t(r.regs.bp) << 16 | r.regs.di, 64u << 20);
    EXPECT_EQ(r.regs.si, 0);  // nothing more fits
    EXPECT_EQ(r.regs.bx, 0);  // no free cluster left
    EXPECT_EQ(fs::file_size(f.dir / "BIG.DAT"), 64u << 20);
    // Two writes were refused, yet the notice comes once.
    EXPECT_EQ(r.machine->take_notices().size(), 1u);
}

}  // namespace
