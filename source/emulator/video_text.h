#pragma once
// Text-mode video memory and the cursor, as the BIOS keeps them (mode, pages and cursor in
// the BIOS data area, characters at B800h).
#include <array>
#include <cstdint>
#include <utility>

#include "emulator/machine_state.h"
#include "emulator/screen.h"

struct TextWindow {
    uint8_t top, left, bottom, right;
};

uint8_t video_mode_of(const Cpu& cpu);
bool mode_is_graphics(const Cpu& cpu);
uint8_t text_columns(const Cpu& cpu);  // 80, or 40 character cells in mode 13h
// Sets the mode and its BIOS data, the cursor home and, when clear, blank video memory.
void set_video_mode(MachineState& m, uint8_t mode, bool clear);
std::pair<uint8_t, uint8_t> cursor_of(const Cpu& cpu, uint8_t page);  // row, column
void set_cursor(Cpu& cpu, uint8_t page, uint8_t row, uint8_t column);
uint32_t text_cell_address(const Cpu& cpu, uint8_t page, uint8_t row, uint8_t column);
// Scrolls the window by lines (0 = clear it), filling with blanks of the attribute.
void scroll_window(MachineState& m, TextWindow window, uint8_t lines, uint8_t attribute, bool up);
// Teletype output of one character on the page: BEL, BS, LF and CR act, others are written
// (with the attribute when set_attribute) and the cursor moves on, scrolling at the bottom.
// In mode 13h the character is drawn in the colour `attribute`.
void put_character(MachineState& m, uint8_t page, uint8_t character, uint8_t attribute, bool set_attribute);
// Mode 13h: the glyph in the cell, foreground in colour (bit 7: XOR), background 0.
void draw_glyph(Cpu& cpu, uint8_t row, uint8_t column, uint8_t character, uint8_t colour);
// Mode 13h: scrolls the pixels of a window of character cells, filling with colour.
void scroll_graphics(Cpu& cpu, TextWindow window, uint8_t lines, uint8_t colour, bool up);
uint32_t dac_colour(uint8_t red6, uint8_t green6, uint8_t blue6);
// The 6-bit red, green and blue of a 0xRRGGBB colour, as the DAC hands them back.
std::array<uint8_t, 3> dac_components(uint32_t rgb);
