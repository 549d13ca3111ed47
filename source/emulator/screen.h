#pragma once
// What the display shows, read from video memory (programs that write it directly show up).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kGraphicsWidth = 320;
constexpr int kGraphicsHeight = 200;

struct TextCell {
    uint8_t character = ' ';   // code page 437
    uint8_t attribute = 0x07;  // low nibble foreground, high nibble background (bit 7 blink)
    bool operator==(const TextCell&) const = default;
};

// The visible page of the 80x25 text mode, row by row (B800:0000 for page 0).
struct TextScreen {
    std::array<TextCell, kTextColumns * kTextRows> cells{};
    // The 16 colours as 0xRRGGBB (the program may change them), and whether bit 7 of an
    // attribute blinks the character (otherwise it brightens the background).
    std::array<uint32_t, 16> colours{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                     0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    bool blink = true;
    uint32_t border = 0;
    const TextCell& at(int row, int column) const { return cells[size_t(row * kTextColumns + column)]; }
    // The characters of one row, trailing blanks kept (80 bytes).
    std::string row_text(int row) const
    {
        std::string s;
        for (int c = 0; c < kTextColumns; ++c) s += char(at(row, c).character);
        return s;
    }
};

struct Cursor {
    int row = 0, column = 0;
    bool visible = true;  // cursor shape with bit 5 of the start line set hides it
    uint8_t start_line = 6, end_line = 7;
};

// Mode 13h: 320x200 colour indices from A000:0000, and the 256-entry palette as 0xRRGGBB.
struct GraphicsFrame {
    std::vector<uint8_t> pixels;  // kGraphicsWidth * kGraphicsHeight
    std::array<uint32_t, 256> palette{};
};

// Video modes the BIOS service sets (INT 10h AH=00h); others are refused by the service.
constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kGraphicsMode = 0x13;
