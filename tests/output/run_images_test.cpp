// Whole programs: assembled, written, and run on the 16-bit emulator.
#include "output_fixture.h"
#include "support/assemble.h"
#include "support/emulator_run.h"

namespace {

// Takes source text through to a running program: build assembles and checks that the file was
// accepted, then a test runs either the bytes it read back or the file by its path.
class RunImages : public OutputFixture {
protected:
    // Assembles into the temporary folder; the build must succeed.
    std::unique_ptr<Assembly> build(const std::vector<std::string>& lines, const std::string& name)
    {
        auto a = assemble_lines(lines, path(name));
        // These checks do not stop the test, because gtest's ASSERT macros cannot be used in a
        // function that returns a value. After a failed build the caller still goes on with the
        // returned assembly.
        EXPECT_TRUE(a->errors.empty()) << ::testing::PrintToString(a->errors);
        // The status lines are printed on a mismatch because they hold the reason for a refusal.
        EXPECT_EQ(a->st->output_path, path(name)) << ::testing::PrintToString(a->status);
        EXPECT_TRUE(a->host.handoff_enabled);
        return a;
    }
};

TEST_F(RunImages, ComPrintsItsMessageAndReturnsItsCode)
{
    auto a = build({"#MAKE_COM#", "ORG 100h", "MOV AH, 09h", "LEA DX, MSG", "INT 21h", "MOV AH, 4Ch", "MOV AL, 7",
                    "INT 21h", "MSG DB 'Hello, World!', 0Dh, 0Ah, '$'"},
                   "hello.com");
    auto file = read(path("hello.com"));
    // The code is 13 bytes long, so MSG lies at 100h + 0Dh = 010Dh, stored low byte first as 0D 01
    // after the BA of MOV DX. The '$' is in the file but not in the output, since it only ends the
    // string for DOS.
    EXPECT_EQ(hex_bytes(file),
              "B4 09 BA 0D 01 CD 21 B4 4C B0 07 CD 21 48 65 6C 6C 6F 2C 20 57 6F 72 6C 64 21 0D 0A 24");
    EXPECT_EQ(a->status.back(), "  -= COM built successfully =-");

    RunResult r = run_image(ProgramKind::com, file);
    EXPECT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "Hello, World!\r\n");
    EXPECT_EQ(r.exit_code, 7);
}

TEST_F(RunImages, ComReadsScriptedKeysAndEndsWithRet)
{
    // Each key reaches the screen another way: x by the echo of DOS function 1, y read without
    // echo by function 8 and printed by function 2, z read by INT 16h and printed by the BIOS
    // teletype. The final RET ends a COM program because DOS leaves a zero word on its stack,
    // which leads to the INT 20h at offset 0.
    build({"#MAKE_COM#", "ORG 100h", "MOV AH, 1", "INT 21h", "MOV DL, AL", "MOV AH, 8", "INT 21h", "MOV DL, AL",
           "MOV AH, 2", "INT 21h", "MOV AH, 0", "INT 16h", "MOV AH, 0Eh", "INT 10h", "RET"},
          "keys.com");
    RunOptions options;
    options.keys = "xyz";
    RunResult r = run_output_file(path("keys.com"), options);
    EXPECT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "xyz");
    EXPECT_EQ(r.screen_text(0, 0, 3), "xyz");  // the echo, DOS output and the teletype

    // With one key the second read finds none, and the run must stop there instead of hanging or
    // counting as an exit.
    options.keys = "x";
    r = run_output_file(path("keys.com"), options);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.stop.kind, StopKind::waiting_for_key);
}

TEST_F(RunImages, EndlessLoopStopsAtTheStepLimit)
{
    build({"#MAKE_COM#", "ORG 100h", "AGAIN: JMP AGAIN"}, "loop.com");
    RunOptions options;
    // The program jumps to itself, so nothing but this limit ends the run.
    options.max_instructions = 5000;
    RunResult r = run_output_file(path("loop.com"), options);
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.exited);
    EXPECT_FALSE(r.error.empty());
}

// Data, stack and two code segments; the jump to the second code segment goes through a
// relocated segment value, and the data segment is reached the same way.
const std::vector<std::string> kExeProgram = {
    "#MAKE_EXE#",
    "DSEG SEGMENT 'DATA'",
    "MSG DB 'EXE ok$'",
    "RESULT DW 0",
    "DSEG ENDS",
    "SSEG SEGMENT STACK 'STACK'",
    "DW 100h DUP(?)",
    "SSEG ENDS",
    "CSEG SEGMENT 'CODE'",
    "START PROC FAR",
    "PUSH DS",
    "MOV AX, 0",
    "PUSH AX",
    "MOV AX, DSEG",
    "MOV DS, AX",
    "MOV BX, 0ABCDh",
    "MOV RESULT, BX",
    "MOV AX, CSEG2",
    "PUSH AX",
    "MOV AX, 0",
    "PUSH AX",
    "RETF",
    "START ENDP",
    "CSEG ENDS",
    "CSEG2 SEGMENT 'CODE'",
    "LEA DX, MSG",
    "MOV AH, 9",
    "INT 21h",
    "MOV AX, 4C03h",
    "INT 21h",
    "CSEG2 ENDS",
    "END START",
};

TEST_F(RunImages, ExeWithSegmentsAndRelocationsRuns)
{
    auto a = build(kExeProgram, "prog.exe");
    auto f = read(path("prog.exe"));
    // The header words are read by index below, so a short file must stop the test here.
    ASSERT_GE(f.size(), 512u);
    auto word = [&](size_t at) { return unsigned(f[at] | f[at + 1] << 8); };
    EXPECT_EQ(word(0x06), 2u);  // MOV AX, DSEG and MOV AX, CSEG2
    // MSG takes 7 bytes and RESULT 2; the 9 bytes round up to one paragraph of 16.
    EXPECT_EQ(word(0x0E), 1u);  // SSEG follows the 9 bytes of DSEG at 10h
    // The initial SP is the size of the stack: 100h words are 200h bytes.
    EXPECT_EQ(word(0x10), 0x200u);
    // The stack starts at paragraph 1 and fills 20h paragraphs, so CSEG starts at 21h. START is
    // its first instruction, hence the zero IP below.
    EXPECT_EQ(word(0x16), 0x21u);
    EXPECT_EQ(word(0x14), 0u);
    EXPECT_EQ(a->status.back(), "  -= EXE built successfully =-");

    RunOptions options;
    RunResult r = run_image(ProgramKind::exe, f, options);
    EXPECT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "EXE ok");
    EXPECT_EQ(r.exit_code, 3);
    // The 100h bytes of the program segment prefix, 10h paragraphs, come before the image, and
    // DSEG is the first segment in it.
    uint16_t dseg = uint16_t(options.load_segment + 0x10);
    EXPECT_EQ(r.regs.ds, dseg);
    EXPECT_EQ(r.word_at(dseg, 7), 0xABCD);  // RESULT, after the 7 bytes of MSG
}

TEST_F(RunImages, BinLoadsWhereItsLoadFileSays)
{
    // The program sets AH but never AL, so the "A" it prints is the 41h from the #AX=0041# line.
    auto a = build({"#MAKE_BIN#", "#LOAD_SEGMENT=2000#", "#AX=0041#", "MOV AH, 0Eh", "INT 10h", "MOV AX, CS",
                    "MOV DS, AX", "MOV AX, 4C05h", "INT 21h"},
                   "load.bin");
    std::string binf = read_text(path("load.binf"));
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // exactly two lines with their line ends are compared.
    EXPECT_EQ(binf.substr(0, binf.find("\r\n", binf.find("\r\n") + 2) + 2),
              "2000 ; Load to segment.\r\n0000 ; Load to offset.\r\n");
    // Run by path rather than by bytes, so that the load file beside it can be found. DS, copied
    // from CS, then shows the segment it was loaded to.
    RunResult r = run_output_file(path("load.bin"));
    EXPECT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "A");
    EXPECT_EQ(r.exit_code, 5);
    EXPECT_EQ(r.regs.ds, 0x2000);
}

TEST_F(RunImages, BootSectorRunsAt7C00)
{
    // LEA SI gives an address counted from 7C00h, so the text comes out right only if the sector
    // is loaded there.
    build({"#MAKE_BOOT#", "ORG 7C00h", "LEA SI, MSG", "NEXT: LODSB", "CMP AL, 0", "JZ DONE", "MOV AH, 0Eh", "INT 10h",
           "JMP NEXT", "DONE: INT 20h", "MSG DB 'Boot', 0"},
          "sector.boot");
    EXPECT_FALSE(std::filesystem::exists(path("sector.binf")));
    RunResult r = run_output_file(path("sector.boot"));
    EXPECT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "Boot");
    EXPECT_EQ(r.screen_text(0, 0, 4), "Boot");
}

}  // namespace
