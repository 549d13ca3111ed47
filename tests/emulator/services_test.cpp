// One small program per service family, with what it prints, the registers it leaves or
// the screen it shows.
#include <functional>

#include "emulator/screen.h"
#include "emulator_fixture.h"

namespace {

// The body carries no exit of its own; the test appends one. Output is compared as a whole, so a
// case that only changes the screen or registers still has to state "" there and look at the rest
// in check.
struct ServiceCase {
    const char* name;
    std::vector<std::string> body;
    std::string keys;
    std::string output;                                     // what DOS and the teletype printed
    std::function<void(const RunResult&)> check = nullptr;  // more to look at, when any
    // GoogleTest finds this by argument-dependent lookup and shows the case by its name in
    // messages instead of dumping its bytes.
    friend void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.name; }
};

// AH=4Ch ends the program with AL, here 0, as its exit code.
const std::vector<std::string> kExit = {"MOV AX, 4C00h", "INT 21h"};

// Works on its own copy, so the shared case table stays as it is. The exit follows the last body
// line directly, which is why bodies with data inside jump over it to a closing label such as
// "e:".
std::vector<std::string> with_exit(std::vector<std::string> body)
{
    body.insert(body.end(), kExit.begin(), kExit.end());
    return body;
}

// Prints 'Y' when the condition jump is taken, 'N' otherwise.
std::vector<std::string> yes_if(const std::string& jump, const std::string& label)
{
    // The jump tests the flags left by the part before, so nothing that changes flags may come
    // between them. Both paths meet at the _p label with the letter in DL. The label prefix has to
    // be unique within one program, and AH and DL are overwritten.
    return {jump + " " + label + "_y", "MOV DL, 'N'",           "JMP " + label + "_p",
            label + "_y: MOV DL, 'Y'", label + "_p: MOV AH, 2", "INT 21h"};
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    // The parts are appended in the order given, so plain line lists and yes_if pieces can
    // alternate and run as one program.
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class Services : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(Services, GiveWhatDosAndTheBiosGive)
{
    const ServiceCase& c = GetParam();
    RunOptions options;
    options.keys = c.keys;
    RunResult r = run_com(with_exit(c.body), options);
    // Stops here when the program did not end by itself, since its output and registers would then
    // be those of an unfinished run.
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, c.output);
    // A std::function made from nullptr tests false, so cases without a check end after the output
    // comparison.
    if (c.check) c.check(r);
}

// Expected texts follow from the registers. In dos_line_input the keys a, b, X, Backspace, c leave
// three characters, so the count byte 3 plus '0' prints '3', and then the first character 'a'. In
// dos_vectors interrupt 60h has its vector at 60h * 4 = 180h, which is where the case reads it
// back. In dos_version_date_time drive number 2 plus 'A' prints 'C'.
const ServiceCase kCases[] = {
    // DOS output.
    {"dos_output",
     {"MOV DL, 'A'", "MOV AH, 2",  "INT 21h",    "LEA DX, t",      "MOV AH, 9",   "INT 21h",     "MOV AH, 40h",
      "MOV BX, 1",   "MOV CX, 3",  "LEA DX, u",  "INT 21h",        "MOV AH, 6",   "MOV DL, '!'", "INT 21h",
      "JMP e",       "t DB 'bc$'", "u DB 'xyz'", "e: MOV AH, 29h", "MOV AL, '.'", "INT 29h"},
     "",
     "Abcxyz!."},
    // DOS input: 01h echoes, 07h and 08h do not, 06h with DL=FFh reads without waiting.
    {"dos_key_input",
     {"MOV AH, 1", "INT 21h", "MOV AH, 7", "INT 21h", "MOV DL, AL", "MOV AH, 2", "INT 21h", "MOV AH, 8", "INT 21h",
      "MOV DL, AL", "MOV AH, 2", "INT 21h", "MOV AH, 6", "MOV DL, 0FFh", "INT 21h"},
     "pqrs",
     "pqr"},
    {"dos_direct_input_without_key", join({{"MOV AH, 6", "MOV DL, 0FFh", "INT 21h"}, yes_if("JZ", "none")}), "", "Y"},
    // 0Ah: buffered line with Backspace; the count leaves out the CR.
    {"dos_line_input",
     {"LEA DX, buf", "MOV AH, 0Ah", "INT 21h", "MOV DL, [buf+1]", "ADD DL, '0'", "MOV AH, 2", "INT 21h",
      "MOV DL, [buf+2]", "INT 21h", "JMP e", "buf DB 10, 0, 10 DUP(0)", "e: NOP"},
     "abX\bc\r",
     "abXc\r3a"},  // Backspace erases on the screen only
    {"dos_key_status_and_flush",
     join({{"MOV AH, 0Bh", "INT 21h", "CMP AL, 0FFh"},
           yes_if("JE", "st"),
           {"MOV AX, 0C08h", "INT 21h", "MOV DL, AL", "MOV AH, 2", "INT 21h"}}),
     "kq", "Yq"},
    // Vectors through 25h/35h, and the version, date and drive.
    {"dos_vectors",
     join({{"MOV AX, 2560h", "MOV DX, 1234h", "INT 21h", "MOV AX, 3560h", "INT 21h", "CMP BX, 1234h"},
           yes_if("JE", "v"),
           {"MOV AX, ES", "MOV CX, CS", "CMP AX, CX"},
           yes_if("JE", "s"),
           {"MOV AX, 0", "MOV ES, AX", "CMP WORD PTR ES:[180h], 1234h"},
           yes_if("JE", "w")}),
     "", "YYY"},
    {"dos_version_date_time",
     join({{"MOV AH, 30h", "INT 21h", "MOV DL, AL", "ADD DL, '0'", "MOV AH, 2", "INT 21h", "MOV AH, 2Ah", "INT 21h",
            "CMP CX, 2000"},
           yes_if("JAE", "d"),
           {"MOV AH, 2Ch", "INT 21h", "CMP CH, 0"},
           yes_if("JE", "t"),
           {"MOV AH, 19h", "INT 21h", "MOV DL, AL", "ADD DL, 'A'", "MOV AH, 2", "INT 21h"}}),
     "", "5YYC"},
    // Memory: the COM program owns all memory until it shrinks its block.
    {"dos_memory",
     join({{"MOV AH, 48h", "MOV BX, 100h", "INT 21h"},
           yes_if("JC", "full"),
           {"MOV AH, 4Ah", "MOV BX, 1000h", "INT 21h"},
           yes_if("JNC", "shrunk"),
           {"MOV AH, 48h", "MOV BX, 100h", "INT 21h", "MOV ES, AX"},
           yes_if("JNC", "got"),
           {"MOV AH, 49h", "INT 21h"},
           yes_if("JNC", "freed"),
           {"MOV AH, 49h", "INT 21h", "CMP AX, 9"},
           yes_if("JE", "again")}),
     "", "YYYYY"},
    {"dos_exit_code_of_last_program",
     {"MOV AH, 4Dh", "INT 21h", "ADD AL, '0'", "MOV DL, AL", "MOV AH, 2", "INT 21h"},
     "",
     "0"},
    // BIOS teletype, cursor and characters on the text screen.
    {"bios_teletype_and_cursor",
     {"MOV AX, 0E41h", "INT 10h",   "MOV AH, 2", "MOV BH, 0",  "MOV DX, 0305h", "INT 10h",       "MOV AX, 0942h",
      "MOV BX, 001Eh", "MOV CX, 3", "INT 10h",   "MOV AH, 3",  "INT 10h",       "MOV AX, 0A43h", "MOV CX, 1",
      "INT 10h",       "MOV AH, 8", "INT 10h",   "MOV SI, AX", "MOV AX, 0E0Dh", "INT 10h"},
     "",
     "A\r",
     [](const RunResult& r) {
         EXPECT_EQ(r.screen_text(0, 0, 1), "A");
         // DX=0305h put the cursor at row 3, column 5. AH=09h wrote three B's there without moving
         // the cursor, so the single C of AH=0Ah landed on the first of them.
         EXPECT_EQ(r.screen_text(3, 5, 3), "CBB");
         // A cell holds the attribute in its high byte and the character in its low byte: 1Eh from
         // BL and 42h for 'B'.
         EXPECT_EQ(r.cell(3, 6), 0x1E42);  // AH=09h wrote the attribute, 0Ah kept it
         EXPECT_EQ(r.cell(3, 5), 0x1E43);
         EXPECT_EQ(r.regs.si, 0x1E43);  // AH=08h read character and attribute
         // The row comes back in DH and the column in DL. The same call also returns the cursor
         // shape in CX, so the program loads CX again before AH=0Ah uses it as a count.
         EXPECT_EQ(r.regs.dx, 0x0305);  // AH=03h
         EXPECT_EQ(r.machine->cursor().row, 3);
         // The carriage return takes the column back to 0 and leaves the row at 3.
         EXPECT_EQ(r.machine->cursor().column, 0);  // CR
     }},
    {"bios_scroll_and_state",
     {"MOV AX, 0E61h", "INT 10h", "MOV AX, 0E0Ah", "INT 10h", "MOV AX, 0E62h", "INT 10h", "MOV AX, 0601h",
      "MOV BH, 4Fh", "MOV CX, 0", "MOV DX, 184Fh", "INT 10h", "MOV AH, 0Fh", "INT 10h", "MOV SI, AX", "MOV DI, BX",
      "MOV AH, 1", "MOV CX, 2000h", "INT 10h"},
     "",
     "a\nb",
     [](const RunResult& r) {
         // The line feed moves down without going back to column 0, so 'b' was written at row 1,
         // column 1. Scrolling up by one line brings it to row 0 with a blank before it.
         EXPECT_EQ(r.screen_text(0, 0, 2), " b");  // the first line scrolled away
         // The window in CX and DX runs from 0,0 to 184Fh, which is row 24, column 79, so the
         // freed line is the bottom one. It is filled with blanks (20h) in the attribute from BH.
         EXPECT_EQ(r.cell(24, 0), 0x4F20);         // the new line in the fill attribute
         // AH=0Fh returns the columns in AH, where 50h is 80, and the mode in AL.
         EXPECT_EQ(r.regs.si, 0x5003);             // 80 columns, mode 3
         EXPECT_EQ(r.regs.di >> 8, 0);             // page 0
         // CX=2000h sets bit 5 of CH, which turns the cursor off.
         EXPECT_FALSE(r.machine->cursor().visible);
     }},
    {"bios_write_string",
     {"PUSH CS", "POP ES", "LEA BP, s", "MOV CX, 2", "MOV DX, 0A0Ah", "MOV BX, 0007h", "MOV AX, 1303h", "INT 10h",
      "JMP e", "s DB 'H', 2Fh, 'i', 70h", "e: NOP"},
     "",
     "",
     [](const RunResult& r) {
         // With AL=3 the string holds pairs of character and attribute, and CX counts the
         // characters, not the bytes. 'H' (48h) with 2Fh gives 2F48h at row 10, column 10.
         EXPECT_EQ(r.cell(10, 10), 0x2F48);
         EXPECT_EQ(r.cell(10, 11), 0x7069);
         // AL=3 also moves the cursor: it started at column 10 and two characters were written.
         EXPECT_EQ(r.machine->cursor().column, 12);
     }},
    {"bios_mode_13h_pixels",
     {"MOV AX, 0013h", "INT 10h", "MOV AX, 0C2Ah", "MOV CX, 10", "MOV DX, 20", "INT 10h", "MOV AH, 0Dh", "INT 10h",
      "MOV SI, AX"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.machine->video_mode(), kGraphicsMode);
         GraphicsFrame f = r.machine->graphics_frame();
         // The frame is row by row with 320 pixels in each, so column 10 of row 20 is index 6410.
         EXPECT_EQ(f.pixels[20 * 320 + 10], 0x2A);
         // AH=0Dh returns the colour in AL only, hence the mask.
         EXPECT_EQ(r.regs.si & 0xFF, 0x2A);
         EXPECT_EQ(f.palette[15], 0xFFFFFFu);
         // Palette entries read as RRGGBB with eight bits a colour, while the DAC holds six: a
         // level of 42 out of 63 becomes AAh.
         EXPECT_EQ(f.palette[1], 0x0000AAu);
     }},
    // The 256-colour palette through INT 10h AX=1010h/1012h and through the DAC ports.
    {"bios_palette",
     {"MOV AX, 1010h", "MOV BX, 4",     "MOV DH, 63",         "MOV CX, 0",
      "INT 10h",       "MOV AX, 1012h", "MOV BX, 5",          "MOV CX, 1",
      "PUSH CS",       "POP ES",        "MOV DX, OFFSET pal", "INT 10h",
      "MOV DX, 3C8h",  "MOV AL, 6",     "OUT DX, AL",         "INC DX",
      "MOV AL, 0",     "OUT DX, AL",    "MOV AL, 63",         "OUT DX, AL",
      "OUT DX, AL",    "JMP e",         "pal DB 0, 63, 0",    "e: NOP"},
     "",
     "",
     [](const RunResult& r) {
         GraphicsFrame f = r.machine->graphics_frame();
         // AX=1010h takes red from DH, green from CH and blue from CL, so 63, 0, 0 becomes full
         // red.
         EXPECT_EQ(f.palette[4], 0xFF0000u);
         // AX=1012h reads CX entries of three bytes from ES:DX, starting at the entry in BX. PUSH
         // CS and POP ES point ES at the program's own data.
         EXPECT_EQ(f.palette[5], 0x00FF00u);
         // Port 3C8h selects the entry, and three writes to 3C9h then give red, green and blue: 0,
         // 63, 63.
         EXPECT_EQ(f.palette[6], 0x00FFFFu);
         EXPECT_EQ(f.palette[7], 0xAAAAAAu);  // untouched: the power-on light grey
     }},
    // Equipment, memory size, clock, wait.
    {"bios_misc",
     {"INT 11h", "MOV SI, AX", "INT 12h", "MOV DI, AX", "MOV AH, 0", "INT 1Ah", "MOV BP, DX", "MOV AH, 86h",
      "MOV CX, 0", "MOV DX, 1000", "INT 15h", "MOV CX, 30000", "l: LOOP l", "MOV AH, 0", "INT 1Ah", "SUB DX, BP",
      "MOV BX, DX"},
     "",
     "",
     [](const RunResult& r) {
         // Bits 4 and 5 of the equipment word hold the initial video mode; 10b is 80x25 in colour.
         EXPECT_EQ(r.regs.si & 0x30, 0x20);  // 80x25 colour
         EXPECT_EQ(r.regs.di, 640);
         // BP keeps the low word of the first tick count and BX receives the difference. A range
         // is checked because the first reading may fall anywhere within a tick.
         EXPECT_GE(r.regs.bx, 2);  // 30000 instructions: at least two ticks
         EXPECT_LE(r.regs.bx, 4);
     }},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// each new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Emulator, Services, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServicesKeys, ExtendedKeyReadThroughDosComesInTwoParts)
{
    auto m = loaded_com(with_exit({"MOV AH, 7", "INT 21h", "MOV BL, AL", "MOV AH, 7", "INT 21h", "MOV BH, AL"}));
    // A key without a character has 0 as its first part. The first read returns that 0 into BL and
    // the second returns the scan code into BH, which gives 4B00h.
    m->push_key(0, 0x4B);  // Left
    RunResult r = run_loaded(m, 100000);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.bx, 0x4B00);
}

TEST(ServicesKeys, BiosKeyboardTestUsesThePushedScanCodes)
{
    // AH=1 only looks at the waiting key, so AH=0 must then return the same 1E61h. The second key
    // can come out only after that one has been taken.
    auto m = loaded_com(with_exit({"MOV AH, 1", "INT 16h", "MOV SI, AX", "MOV AH, 0", "INT 16h", "MOV DI, AX",
                                   "MOV AH, 10h", "INT 16h", "MOV BP, AX"}));
    m->push_text("a");
    m->push_key(0, 0x48);
    RunResult r = run_loaded(m, 100000);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.si, 0x1E61);
    EXPECT_EQ(r.regs.di, 0x1E61);
    EXPECT_EQ(r.regs.bp, 0x4800);
}

TEST(ServicesNotEmulated, StopWithTheServiceAndWhereItWasCalled)
{
    // These bodies have no exit, because the run has to stop at the INT. The offsets follow from
    // the instruction lengths: a COM program starts at 0100h, and NOP (1 byte) plus MOV AX (3
    // bytes) puts the INT at 0104h.
    struct Case {
        std::vector<std::string> body;
        const char* message;
    } cases[] = {
        {{"MOV AH, 5Bh", "INT 21h"}, "INT 21h AH=5Bh is not emulated (at 0100:0102)"},
        {{"NOP", "MOV AX, 4F00h", "INT 10h"}, "INT 10h AH=4Fh is not emulated (at 0100:0104)"},
        {{"INT 13h"}, "INT 13h is not emulated (at 0100:0100)"},
        {{"MOV AX, 99h", "INT 33h"}, "INT 33h AX=0099h is not emulated (at 0100:0103)"},
        {{"INT 2Fh"}, "INT 2Fh is not emulated (at 0100:0100)"},
    };
    for (const auto& c : cases) {
        RunResult r = run_com(c.body);
        EXPECT_EQ(r.stop.kind, StopKind::error);
        EXPECT_EQ(r.error, c.message);
        // The CPU stands on the INT, as before it.
        EXPECT_EQ(r.regs.ip, r.stop.ip);
        // CDh is the first byte of INT n, so this shows that IP was not left behind the
        // instruction.
        EXPECT_EQ(r.machine->read_byte(linear_address(r.regs.cs, r.regs.ip)), 0xCD);
    }
}

}  // namespace
