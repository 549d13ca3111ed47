/*
 * Carries out BIOS-style screen output on the emulated machine's own memory. Mode, active page and
 * cursors are read back from the BIOS data area on each call, so values a program pokes there take
 * effect at once. Teletype output goes to the host's text and then through put_character, which
 * draws at the cursor, moves it and scrolls when it leaves the last row. Scrolling handles text
 * cells here and hands mode 13h to the pixel routine. The last two functions convert colours
 * between 6-bit and 8-bit components.
 */
#include "emulator/video_text.h"

#include <algorithm>
#include <vector>

#include "emulator/memory_map.h"
#include "emulator/screen.h"
#include "emulator/service_call.h"
#include "emulator/speaker.h"

namespace {
constexpr uint8_t kLastRow = kTextRows - 1;
}  // namespace

uint8_t video_mode_of(const Cpu& cpu)
{
    return cpu.byte_at(kBdaVideoMode);
}

bool mode_is_graphics(const Cpu& cpu)
{
    return video_mode_of(cpu) == kGraphicsMode;
}

void set_video_mode(MachineState& m, uint8_t mode, bool clear)
{
    Cpu& cpu = *m.cpu;
    cpu.write_byte(kBdaVideoMode, mode);
    cpu.write_word(kBdaColumns, mode == kGraphicsMode ? 40 : kTextColumns);
    cpu.write_word(kBdaPageSize, uint16_t(kTextPageSize));
    cpu.write_word(kBdaPageStart, 0);
    cpu.write_byte(kBdaActivePage, 0);
    cpu.write_byte(kBdaRows, kLastRow);
    cpu.write_byte(kBdaCursorShape, 0x07);
    cpu.write_byte(kBdaCursorShape + 1, 0x06);
    for (uint8_t page = 0; page < 8; ++page) set_cursor(cpu, page, 0, 0);
    m.video.palette = default_palette();
    m.video.palette_registers = kDefaultPaletteRegisters;
    m.video.border = 0;
    m.video.blink = true;
    // Without clear the picture stays, but cursors, page and palette have been reset all the same.
    if (!clear) return;
    if (mode == kGraphicsMode) {
        std::vector<uint8_t> zero(kGraphicsWidth * kGraphicsHeight, 0);
        cpu.write(kGraphicsMemory, zero.data(), zero.size());
    } else {
        // All eight text pages are blanked, not just the active one, each cell being a character
        // byte followed by its attribute.
        std::vector<uint8_t> blank(8 * kTextPageSize);
        for (size_t i = 0; i < blank.size(); i += 2) {
            blank[i] = ' ';
            blank[i + 1] = 0x07;
        }
        cpu.write(kTextMemory, blank.data(), blank.size());
    }
}

std::pair<uint8_t, uint8_t> cursor_of(const Cpu& cpu, uint8_t page)
{
    // One word a page, row in the high byte: 0A05h is row 10, column 5. The values come back
    // unchecked, so callers clamp or wrap them.
    uint16_t at = cpu.word_at(kBdaCursorPos + 2u * (page & 7));
    return {uint8_t(at >> 8), uint8_t(at)};
}

void set_cursor(Cpu& cpu, uint8_t page, uint8_t row, uint8_t column)
{
    cpu.write_word(kBdaCursorPos + 2u * (page & 7), uint16_t(row << 8 | column));
}

// Page, row and column wrap instead of running past the page, so column 80 lands on column 0 of
// the same row. Row 2, column 3 of page 0 is (2 * 80 + 3) * 2 = 326 bytes in.
uint32_t text_cell_address(const Cpu&, uint8_t page, uint8_t row, uint8_t column)
{
    return kTextMemory + (page & 7) * kTextPageSize + (row % kTextRows * kTextColumns + column % kTextColumns) * 2u;
}

uint8_t text_columns(const Cpu& cpu)
{
    return mode_is_graphics(cpu) ? uint8_t(kGraphicsWidth / 8) : uint8_t(kTextColumns);
}

void scroll_window(MachineState& m, TextWindow w, uint8_t lines, uint8_t attribute, bool up)
{
    Cpu& cpu = *m.cpu;
    uint8_t page = cpu.byte_at(kBdaActivePage);
    // Programs often pass a window larger than the screen; it is clipped first so that the height,
    // and with it a full clear, counts real rows only.
    w.bottom = std::min<uint8_t>(w.bottom, kLastRow);
    w.right = std::min<uint8_t>(w.right, uint8_t(text_columns(cpu) - 1));
    if (w.top > w.bottom || w.left > w.right) return;
    int height = w.bottom - w.top + 1;
    // Clearing is a scroll by the full height: no row then has a source inside the window, so each
    // one is blanked.
    if (lines == 0 || lines > height) lines = uint8_t(height);
    if (mode_is_graphics(cpu)) return scroll_graphics(cpu, w, lines, attribute, up);
    // The page is moved in one piece: a program may scroll thousands of lines in one call.
    uint32_t start = text_cell_address(cpu, page, 0, 0);
    std::vector<uint8_t> before(kTextColumns * kTextRows * 2), after;
    cpu.read(start, before.data(), before.size());
    // Starting from a copy keeps the cells outside the window. Rows are read from the untouched
    // original, so the order of the loop cannot spoil a source.
    after = before;
    size_t width = size_t(w.right - w.left + 1) * 2;
    auto cell = [&](int row) { return size_t(row * kTextColumns + w.left) * 2; };
    for (int i = 0; i < height; ++i) {
        int row = up ? w.top + i : w.bottom - i;
        int from = up ? row + lines : row - lines;
        // Scrolling rows 5 to 10 up by 2, row 8 takes row 10, while row 9 would need row 11 and is
        // blanked.
        if (up ? from <= w.bottom : from >= w.top) {
            std::copy_n(before.begin() + long(cell(from)), width, after.begin() + long(cell(row)));
            continue;
        }
        for (size_t at = cell(row); at < cell(row) + width; at += 2) {
            after[at] = ' ';
            after[at + 1] = attribute;
        }
    }
    cpu.write(start, after.data(), after.size());
}

void put_character(MachineState& m, uint8_t page, uint8_t character, uint8_t attribute, bool set_attribute)
{
    Cpu& cpu = *m.cpu;
    bool graphics = mode_is_graphics(cpu);
    uint8_t last_column = uint8_t(text_columns(cpu) - 1);
    auto [row, column] = cursor_of(cpu, page);
    // The stored row may lie off the screen; clamping it keeps the scroll test below to a single
    // step past the last row.
    row = std::min<uint8_t>(row, kLastRow);
    switch (character) {
    // The bell leaves at once, without writing the cursor back.
    case 0x07: return ring_bell(m);
    case 0x08:
        // Backspace only moves the cursor: it erases nothing and stops at column 0.
        if (column > 0) --column;
        break;
    case 0x0A: ++row; break;
    case 0x0D: column = 0; break;
    default:
        if (graphics) {
            draw_glyph(cpu, row, column, character, attribute);
        } else {
            uint32_t at = text_cell_address(cpu, page, row, column);
            cpu.write_byte(at, character);
            if (set_attribute) cpu.write_byte(at + 1, attribute);
        }
        // Writing in the last column wraps at once, so a character in the bottom right cell
        // scrolls the screen.
        if (++column > last_column) {
            column = 0;
            ++row;
        }
    }
    if (row > kLastRow) {
        // The new bottom line takes the attribute of the cell under the cursor (colour 0 in mode 13h).
        uint8_t fill = graphics ? 0 : cpu.byte_at(text_cell_address(cpu, page, kLastRow, column) + 1);
        scroll_window(m, TextWindow{0, 0, kLastRow, last_column}, 1, fill, true);
        row = kLastRow;
    }
    set_cursor(cpu, page, row, column);
}

void teletype(MachineState& m, uint8_t character, uint8_t graphics_colour)
{
    m.output += char(character);
    // The output waits for the host to take it: the run ends its slice at the next block so a
    // host that takes it does, and a host that never does keeps only the last part of it.
    if (m.output.size() == kOutputHandOver) {
        // The text grows by one character a call, so the equality catches the moment the size is
        // reached and does not fire again for each character after it.
        m.output_waiting = true;
        m.clock_limit = m.clock;
    }
    // Dropping a large piece of the oldest text at a time avoids shifting the string on every
    // further character.
    if (m.output.size() > kOutputKept) m.output.erase(0, kOutputKept / 2);
    // In text mode the cell keeps its attribute; the colour counts only in mode 13h.
    put_character(m, m.cpu->byte_at(kBdaActivePage), character, graphics_colour, false);
}

uint32_t dac_colour(uint8_t red6, uint8_t green6, uint8_t blue6)
{
    // Scales 0-63 to the full 0-255, ignoring the top two bits: 63 gives 255 and 32 gives 129.
    auto eight = [](uint8_t v) { return uint32_t((v & 0x3F) * 255 / 63); };
    return eight(red6) << 16 | eight(green6) << 8 | eight(blue6);
}

std::array<uint8_t, 3> dac_components(uint32_t rgb)
{
    // Adding 127 rounds to the nearest step, so a colour from dac_colour comes back unchanged: 129
    // gives 32, where plain division would give 31.
    auto six = [rgb](int shift) { return uint8_t((((rgb >> shift) & 0xFF) * 63 + 127) / 255); };
    return {six(16), six(8), six(0)};
}
