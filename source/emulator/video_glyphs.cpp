// Characters in mode 13h: the BIOS draws them from its 8x8 font into the 320x200 picture,
// 40 columns by 25 rows of character cells.
#include <algorithm>
#include <vector>

#include "emulator/font8x8.h"
#include "emulator/memory_map.h"
#include "emulator/video_text.h"

namespace {
constexpr int kCell = 8;

uint32_t pixel_address(int x, int y)
{
    return kGraphicsMemory + uint32_t(y * kGraphicsWidth + x);
}
}  // namespace

void draw_glyph(Cpu& cpu, uint8_t row, uint8_t column, uint8_t character, uint8_t colour)
{
    // Cells outside the picture are dropped here, since pixel_address checks nothing.
    if (row >= kTextRows || column >= kGraphicsWidth / kCell) return;
    bool exclusive = (colour & 0x80) != 0;  // bit 7: XOR the glyph into the picture
    uint8_t ink = exclusive ? colour & 0x7F : colour;
    for (int y = 0; y < kCell; ++y) {
        // Eight bytes a character, one for each pixel row: character 41h starts at byte 208h, and
        // bit 7 is the leftmost pixel.
        uint8_t bits = kFont8x8[size_t(character) * kCell + size_t(y)];
        uint8_t line[kCell];
        uint32_t at = pixel_address(column * kCell, row * kCell + y);
        cpu.read(at, line, kCell);
        for (int x = 0; x < kCell; ++x) {
            bool set = (bits & (0x80 >> x)) != 0;
            if (exclusive) line[x] = set ? uint8_t(line[x] ^ ink) : line[x];
            else line[x] = set ? ink : 0;
        }
        cpu.write(at, line, kCell);
    }
}

// Expects a window already clipped to the screen and a count that is not 0, as scroll_window
// passes them; a count of 0 would copy each row onto itself.
void scroll_graphics(Cpu& cpu, TextWindow w, uint8_t lines, uint8_t colour, bool up)
{
    int height = w.bottom - w.top + 1;
    int x = w.left * kCell, width = (w.right - w.left + 1) * kCell;
    std::vector<uint8_t> line(size_t(width), 0);
    for (int i = 0; i < height * kCell; ++i) {
        // Rows move within video memory itself, so the walk starts at the edge the picture moves
        // towards; the other way round, rows would be overwritten before they were read.
        int y = up ? w.top * kCell + i : (w.bottom + 1) * kCell - 1 - i;
        int from = up ? y + lines * kCell : y - lines * kCell;
        // Scrolling rows 0 to 24 up by 1, pixel row 191 copies row 199, while row 192 would need
        // row 200 and is filled.
        bool inside = up ? from < (w.bottom + 1) * kCell : from >= w.top * kCell;
        if (inside) cpu.read(pixel_address(x, from), line.data(), line.size());
        else std::fill(line.begin(), line.end(), colour);
        cpu.write(pixel_address(x, y), line.data(), line.size());
    }
}
