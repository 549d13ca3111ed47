// The details of DOS and the BIOS that programs rely on, one table per family: console
// output and input, text in mode 13h, keys at the keyboard interrupt, how a program ends,
// code in the vector table, polling for keys, and the services that answer with registers.
#include <functional>

#include "emulator/font8x8.h"
#include "emulator/screen.h"
#include "emulator_fixture.h"

namespace {

struct DetailCase {
    const char* name;
    std::vector<std::string> body;
    std::string keys;
    std::string output;                                     // what DOS and the teletype printed
    std::function<void(const RunResult&)> check = nullptr;  // registers, screen, memory
    friend void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> ending(std::vector<std::string> body)
{
    body.insert(body.end(), {"MOV AX, 4C00h", "INT 21h"});
    return body;
}

RunResult run_case(const DetailCase& c)
{
    RunOptions options;
    options.keys = c.keys;
    return run_com(ending(c.body), options);
}

class Details : public ::testing::TestWithParam<DetailCase> {};

TEST_P(Details, BehaveAsOnThePC)
{
    const DetailCase& c = GetParam();
    RunResult r = run_case(c);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, c.output);
    if (c.check) c.check(r);
}

// The pixels of the 8x8 cell at (row, column) of mode 13h match the font's glyph, drawn in
// ink on paper.
void expect_glyph(const RunResult& r, int row, int column, uint8_t character, uint8_t ink, uint8_t paper = 0)
{
    GraphicsFrame f = r.machine->graphics_frame();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool set = kFont8x8[size_t(character) * 8 + size_t(y)] & (0x80 >> x);
            ASSERT_EQ(f.pixels[size_t((row * 8 + y) * 320 + column * 8 + x)], set ? ink : paper)
                << "character " << int(character) << " at " << row << "," << column << " pixel " << x << "," << y;
        }
}

const DetailCase kConsole[] = {
    // DOS moves a TAB to the next multiple of 8 columns on the screen; the output keeps it.
    {"tab_through_dos",
     {"MOV DL, 'a'", "MOV AH, 2", "INT 21h", "MOV DL, 9", "INT 21h", "MOV DL, 'b'", "INT 21h", "LEA DX, s",
      "MOV AH, 9", "INT 21h", "MOV AH, 40h", "MOV BX, 1", "MOV CX, 3", "LEA DX, w", "INT 21h", "JMP e",
      "s DB 13, 10, 'abcdefgh', 9, 'X$'", "w DB 13, 9, 'Y'", "e: NOP"},
     "",
     "a\tb\r\nabcdefgh\tX\r\tY",
     [](const RunResult& r) {
         EXPECT_EQ(r.screen_text(0, 0, 10), "a       b ");
         // Then CR and TAB: spaces from column 0 to column 8, as DOS writes them.
         EXPECT_EQ(r.screen_text(1, 0, 18), "        Y       X ");
     }},
    // The BIOS teletype has no TAB stops: it shows the character.
    {"tab_through_bios", {"MOV AX, 0E09h", "INT 10h"}, "", "\t", [](const RunResult& r) {
         EXPECT_EQ(r.cell(0, 0) & 0xFF, 0x09);
     }},
    // A read from the keyboard of fewer bytes than the line leaves the rest for the next read.
    {"read_rest_of_line",
     {"MOV AH, 3Fh", "MOV BX, 0", "MOV CX, 3", "LEA DX, buf", "INT 21h", "MOV SI, AX", "MOV AH, 40h", "MOV BX, 1",
      "MOV CX, SI", "INT 21h", "MOV AH, 3Fh", "MOV BX, 0", "MOV CX, 20", "INT 21h", "MOV DI, AX", "MOV AH, 40h",
      "MOV BX, 1", "MOV CX, DI", "INT 21h", "JMP e", "buf DB 20 DUP(0)", "e: NOP"},
     "hello\r",
     "hello\r\nhello\r\n",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.si, 3);
         EXPECT_EQ(r.regs.di, 4);  // "lo", CR, LF
     }},
    {"read_line_in_bytes",
     {"MOV BP, 0", "l: MOV AH, 3Fh", "MOV BX, 0", "MOV CX, 1", "LEA DX, buf", "INT 21h", "INC BP", "CMP buf, 10",
      "JNE l", "JMP e", "buf DB 0", "e: NOP"},
     "ab\bc\r",
     "abc\r\n",
     [](const RunResult& r) { EXPECT_EQ(r.regs.bp, 4); }},  // a, c, CR, LF: Backspace took b back
};
INSTANTIATE_TEST_SUITE_P(Console, Details, ::testing::ValuesIn(kConsole),
                         [](const auto& info) { return std::string(info.param.name); });

const DetailCase kModeThirteenText[] = {
    {"teletype_in_colour_bl",
     {"MOV AX, 13h", "INT 10h", "MOV AX, 0E41h", "MOV BX, 0004h", "INT 10h", "MOV AL, 'b'", "MOV BL, 0Eh", "INT 10h"},
     "",
     "Ab",
     [](const RunResult& r) {
         expect_glyph(r, 0, 0, 'A', 4);
         expect_glyph(r, 0, 1, 'b', 0x0E);
         EXPECT_EQ(r.machine->cursor().column, 2);
     }},
    {"write_characters_09h_0ah",
     {"MOV AX, 13h", "INT 10h", "MOV AH, 2", "MOV BH, 0", "MOV DX, 0203h", "INT 10h", "MOV AX, 09DBh",
      "MOV BX, 0002h", "MOV CX, 2", "INT 10h", "MOV AH, 2", "MOV DX, 0A27h", "INT 10h", "MOV AX, 0A5Ah",
      "MOV BX, 0009h", "MOV CX, 2", "INT 10h"},
     "",
     "",
     [](const RunResult& r) {
         expect_glyph(r, 2, 3, 0xDB, 2);
         expect_glyph(r, 2, 4, 0xDB, 2);
         expect_glyph(r, 10, 39, 'Z', 9);  // the last of the 40 columns, then the next row
         expect_glyph(r, 11, 0, 'Z', 9);
         EXPECT_EQ(r.machine->cursor().row, 10);  // 09h and 0Ah leave the cursor
     }},
    {"write_string_13h",
     {"MOV AX, 13h", "INT 10h", "PUSH CS", "POP ES", "LEA BP, s", "MOV CX, 2", "MOV DX, 0501h", "MOV BX, 000Ch",
      "MOV AX, 1301h", "INT 10h", "JMP e", "s DB 'Hi'", "e: NOP"},
     "",
     "",
     [](const RunResult& r) {
         expect_glyph(r, 5, 1, 'H', 0x0C);
         expect_glyph(r, 5, 2, 'i', 0x0C);
         EXPECT_EQ(r.machine->cursor().column, 3);
     }},
    // DOS writes in colour 7; 40 columns wrap, the bottom line scrolls the picture up.
    {"dos_output_wraps_and_scrolls",
     {"MOV AX, 13h", "INT 10h", "MOV AH, 2", "MOV BH, 0", "MOV DX, 1827h", "INT 10h", "MOV AH, 2", "MOV DL, 'Q'",
      "INT 21h", "MOV DL, 'R'", "INT 21h"},
     "",
     "QR",
     [](const RunResult& r) {
         expect_glyph(r, 23, 39, 'Q', 7);  // was at row 24, scrolled up one row of cells
         expect_glyph(r, 24, 0, 'R', 7);
     }},
    // Bit 7 of the colour XORs the glyph into the picture.
    {"xor_colour",
     {"MOV AX, 13h", "INT 10h", "MOV AX, 09DBh", "MOV BX, 0005h", "MOV CX, 1", "INT 10h", "MOV AX, 0941h",
      "MOV BX, 0083h", "INT 10h"},
     "",
     "",
     [](const RunResult& r) {
         GraphicsFrame f = r.machine->graphics_frame();
         for (int y = 0; y < 8; ++y)
             for (int x = 0; x < 8; ++x)
                 ASSERT_EQ(f.pixels[size_t(y * 320 + x)], kFont8x8['A' * 8 + y] & (0x80 >> x) ? 5 ^ 3 : 5);
     }},
};
INSTANTIATE_TEST_SUITE_P(ModeThirteenText, Details, ::testing::ValuesIn(kModeThirteenText),
                         [](const auto& info) { return std::string(info.param.name); });

const DetailCase kRegisters[] = {
    {"border_and_palette_registers",
     {"MOV AH, 0Bh", "MOV BX, 0001h", "INT 10h", "MOV AX, 1008h", "INT 10h", "MOV SI, BX", "MOV AX, 1000h",
      "MOV BX, 3F01h", "INT 10h", "MOV AX, 1007h", "MOV BX, 0001h", "INT 10h", "MOV DI, BX", "MOV AX, 1003h",
      "MOV BL, 0", "INT 10h"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.si >> 8, 0x01);
         EXPECT_EQ(r.regs.di >> 8, 0x3F);
         TextScreen s = r.machine->text_screen();
         EXPECT_EQ(s.colours[1], 0xFFFFFFu);  // palette register 1 made white
         EXPECT_EQ(s.colours[6], 0xAA5500u);  // brown, as the power-on palette registers give it
         EXPECT_FALSE(s.blink);
         EXPECT_EQ(s.border, 0x0000AAu);
     }},
    {"dac_read_back",
     {"MOV AX, 1010h", "MOV BX, 20h", "MOV DH, 10", "MOV CX, 1424h", "INT 10h", "MOV AX, 1015h", "MOV BX, 20h",
      "MOV DX, 0", "MOV CX, 0", "INT 10h"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.dx >> 8, 10);
         EXPECT_EQ(r.regs.cx, 0x1424);
     }},
    {"font_information",
     {"MOV AX, 1100h", "INT 10h", "MOV AX, 1130h", "MOV BH, 3", "INT 10h", "ADD BP, 8 * 41h + 1", "MOV AL, ES:[BP]", "MOV AH, 0",
      "MOV SI, AX", "MOV DI, ES", "MOV AX, 1A01h", "MOV BX, 8", "INT 10h", "MOV BP, AX"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.di, 0xF000);
         EXPECT_EQ(r.regs.si, kFont8x8['A' * 8 + 1]);
         EXPECT_EQ(r.regs.dx & 0xFF, 24);
         EXPECT_EQ(r.regs.bp & 0xFF, 0x1A);
     }},
    {"extended_memory_and_disk_reset",
     {"MOV AH, 88h", "INT 15h", "MOV SI, AX", "PUSHF", "POP DI", "MOV AH, 0Dh", "INT 21h", "MOV AH, 12h", "INT 16h",
      "MOV BP, AX"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.si >> 8, 0x86);  // an 8086 PC's BIOS has no such function
         EXPECT_TRUE(r.regs.di & flag_carry);
         EXPECT_EQ(r.regs.bp, 0);  // no shift key held
     }},
    // The real-time clock follows the emulated clock: 19 ticks are one second.
    {"real_time_clock",
     {"MOV AX, 0", "MOV ES, AX", "w: CMP WORD PTR ES:[46Ch], 19", "JB w", "MOV AH, 2", "INT 1Ah", "MOV SI, CX",
      "MOV DI, DX", "MOV AH, 4", "INT 1Ah", "MOV BP, CX"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.si, 0x0000);  // 00:00
         EXPECT_EQ(r.regs.di, 0x0100);  // 01 seconds, no daylight saving
         EXPECT_EQ(r.regs.bp >> 8, 0x20);
     }},
    {"mouse_without_a_host",
     {"MOV AX, 0", "INT 33h", "MOV SI, AX", "MOV DI, BX", "MOV AX, 1", "INT 33h", "MOV AX, 4", "MOV CX, 101",
      "MOV DX, 51", "INT 33h", "MOV AX, 7", "MOV CX, 0", "MOV DX, 80", "INT 33h", "MOV AX, 3", "INT 33h"},
     "",
     "",
     [](const RunResult& r) {
         EXPECT_EQ(r.regs.si, 0xFFFF);
         EXPECT_EQ(r.regs.di, 2);
         EXPECT_EQ(r.regs.bx, 0);   // no button
         EXPECT_EQ(r.regs.cx, 80);  // held in the new range
         EXPECT_EQ(r.regs.dx, 48);  // on a character cell in text mode
         EXPECT_TRUE(r.machine->mouse_pointer().visible);
     }},
};
INSTANTIATE_TEST_SUITE_P(Registers, Details, ::testing::ValuesIn(kRegisters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mouse, ButtonsAndMovesFromTheHost)
{
    auto m = loaded_com({"MOV AX, 13h", "INT 10h", "MOV AX, 0", "INT 33h", "w: MOV AX, 3", "INT 33h", "TEST BX, 1",
                         "JZ w", "MOV SI, CX", "MOV DI, DX", "MOV AX, 5", "MOV BX, 0", "INT 33h", "MOV BP, BX",
                         "MOV AX, 0Bh", "INT 33h", "INT 20h"});
    EXPECT_EQ(m->run(50000).kind, StopKind::slice_done);
    m->move_mouse(333, 77, 1);
    RunResult r = run_loaded(m, 100000);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.si, 333);  // mode 13h: every virtual position
    EXPECT_EQ(r.regs.di, 77);
    EXPECT_EQ(r.regs.bp, 1);                   // one press of the left button
    EXPECT_EQ(int16_t(r.regs.cx), 333 - 320);  // moved from the centre
}

TEST(Keyboard, OwnHandlerSeesEveryCodeWithModifiers)
{
    // The handler stores each code from port 60h and the program prints them; the keys were
    // typed before the handler was set up.
    RunOptions o;
    o.keys = "aA\x01";
    RunResult r = run_com({"MOV AX, 2509h", "MOV DX, OFFSET key", "INT 21h", "w: CMP got, 10", "JB w", "MOV CX, 10",
                           "LEA SI, codes", "p: MOV DL, [SI]", "MOV AH, 2", "INT 21h", "INC SI", "LOOP p",
                           "MOV AX, 4C00h", "INT 21h", "key: PUSH AX", "PUSH BX", "IN AL, 60h", "MOV BX, CS:got",
                           "MOV CS:codes[BX], AL", "INC CS:got", "MOV AL, 20h", "OUT 20h, AL", "POP BX", "POP AX",
                           "IRET", "got DW 0", "codes DB 16 DUP(0)"},
                          o);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.output, "\x1E\x9E\x2A\x1E\x9E\xAA\x1D\x1E\x9E\x9D");
}

TEST(Keyboard, BiosKeepsTheShiftFlags)
{
    // Shift is still down when the BIOS hands out the 'A' it brought.
    RunOptions o;
    o.keys = "A";
    RunResult r = run_com(ending({"MOV AH, 0", "INT 16h", "MOV SI, AX", "MOV AH, 2", "INT 16h", "MOV DI, AX"}), o);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.si, 0x1E41);
    EXPECT_EQ(r.regs.di & 0x02, 0x02);
}

// How a program ends: INT 20h and INT 21h AH=00h need CS to be the PSP, as DOS takes it from CS.
TEST(Ending, OnlyFromThePspSegment)
{
    // Goes on at the same address as segment CS+1.
    const std::vector<std::string> other_segment = {"MOV AX, CS", "INC AX", "PUSH AX", "MOV AX, OFFSET there - 10h",
                                                    "PUSH AX", "RETF", "there:"};
    struct Case {
        const char* name;
        bool elsewhere;
        std::vector<std::string> body;
        StopKind kind;
        std::string message;
    } cases[] = {
        {"int 20h in the PSP segment", false, {"INT 20h"}, StopKind::exited, ""},
        {"ret to PSP:0000", false, {"RET"}, StopKind::exited, ""},
        {"int 20h elsewhere", true, {"INT 20h"}, StopKind::error, "INT 20h at 0101:"},
        {"ah=00h elsewhere", true, {"MOV AH, 0", "INT 21h"}, StopKind::error, "INT 21h AH=00h at 0101:"},
        {"ah=4ch elsewhere", true, {"MOV AX, 4C07h", "INT 21h"}, StopKind::exited, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> body = c.body;
        if (c.elsewhere) body.insert(body.begin(), other_segment.begin(), other_segment.end());
        RunResult r = run_com(body);
        EXPECT_EQ(r.stop.kind, c.kind) << c.name << ": " << r.error;
        EXPECT_EQ(r.error.substr(0, c.message.size()), c.message) << c.name;
        if (c.kind == StopKind::error) {
            EXPECT_NE(r.error.find("would not end the program on DOS: it needs CS to hold the PSP segment (0100)"),
                      std::string::npos)
                << r.error;
        }
    }
}

// Code copied into the free vectors runs; jumps onto vectors are still reported.
TEST(VectorTable, FreeVectorsRunCodeButVectorsAreNoCode)
{
    const std::string copy_code = "MOV AX, 0|MOV ES, AX|MOV DI, 200h|MOV SI, OFFSET payload|MOV CX, 4|CLD|REP MOVSB";
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
            out.push_back(text.substr(start, bar - start));
        out.push_back(text.substr(start));
        return out;
    };
    struct Case {
        const char* name;
        std::string body;
        bool runs;
    } cases[] = {
        {"copied code", copy_code + "|DB 9Ah|DW 200h, 0|INT 20h|payload: MOV AX, 1234h|RETF", true},
        {"untouched vector", "DB 9Ah|DW 200h, 0|INT 20h", false},
        {"vector set by DOS", "MOV AX, 2580h|MOV DX, 1234h|INT 21h|DB 9Ah|DW 200h, 0|INT 20h", false},
        {"zeroed vector",
         "MOV AX, 0|MOV ES, AX|MOV WORD PTR ES:[204h], 0|MOV WORD PTR ES:[206h], 0|DB 9Ah|DW 204h, 0|INT 20h", false},
        {"low vectors", copy_code + "|MOV DI, 100h|MOV CX, 4|REP MOVSB|DB 9Ah|DW 100h, 0|INT 20h|payload: MOV AX, 1234h|RETF",
         false},
    };
    for (const Case& c : cases) {
        RunResult r = run_com(lines(c.body));
        if (c.runs) {
            EXPECT_TRUE(r.exited) << c.name << ": " << r.error;
            EXPECT_EQ(r.regs.ax, 0x1234) << c.name;
        } else {
            EXPECT_EQ(r.error.substr(0, 51), "The program jumped into the interrupt vector table ") << c.name;
        }
    }
}

// A program polling for a key when none is left, in a headless run, waits for good.
TEST(Polling, EndsTheRunWhenNoKeyIsLeft)
{
    struct Case {
        const char* name;
        std::vector<std::string> body;
        std::string keys;
        StopKind kind;
        std::string output;
    } cases[] = {
        {"int 16h ah=01h loop", {"w: MOV AH, 1", "INT 16h", "JZ w"}, "", StopKind::waiting_for_key, ""},
        {"int 21h ah=0bh loop", {"w: MOV AH, 0Bh", "INT 21h", "CMP AL, 0", "JE w"}, "", StopKind::waiting_for_key, ""},
        {"int 21h ah=06h loop", {"w: MOV AH, 6", "MOV DL, 0FFh", "INT 21h", "JZ w"}, "", StopKind::waiting_for_key, ""},
        {"loop that gets its key",
         {"w: MOV AH, 1", "INT 16h", "JZ w", "MOV AH, 0", "INT 16h", "MOV DL, AL", "MOV AH, 2", "INT 21h", "INT 20h"},
         "k",
         StopKind::exited,
         "k"},
        {"flushing the buffer",
         {"f: MOV AH, 1", "INT 16h", "JZ d", "MOV AH, 0", "INT 16h", "JMP f", "d: MOV DL, '!'", "MOV AH, 2", "INT 21h",
          "INT 20h"},
         "xyz",
         StopKind::exited,
         "!"},
        {"work that checks for Esc",
         {"MOV CX, 300", "l: MOV DL, '.'", "MOV AH, 2", "INT 21h", "MOV AH, 1", "INT 16h", "JNZ s", "LOOP l",
          "s: INT 20h"},
         "",
         StopKind::exited,
         std::string(300, '.')},
    };
    for (const Case& c : cases) {
        RunOptions o;
        o.keys = c.keys;
        o.keys_final = true;
        o.max_instructions = 1000000;
        RunResult r = run_com(c.body, o);
        EXPECT_EQ(r.stop.kind, c.kind) << c.name << ": " << r.error;
        EXPECT_EQ(r.output, c.output) << c.name;
        if (c.kind == StopKind::waiting_for_key) {
            EXPECT_LT(r.machine->instruction_count(), 20000u) << c.name;
        }
    }
    // A window's user may still press a key: there the loop goes on.
    RunOptions o;
    o.max_instructions = 200000;
    EXPECT_EQ(run_com({"w: MOV AH, 1", "INT 16h", "JZ w"}, o).stop.kind, StopKind::slice_done);
}

}  // namespace
