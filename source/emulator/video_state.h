#pragma once
// The display adapter's own state; mode, cursor and page live in the BIOS data area.
#include <array>
#include <cstdint>

constexpr std::array<uint8_t, 16> kDefaultPaletteRegisters = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct VideoState {
    std::array<uint32_t, 256> palette{};  // 0xRRGGBB, 8 bits per colour
    uint8_t dac_write_index = 0;
    uint8_t dac_component = 0;  // 0 red, 1 green, 2 blue of the entry being written
    uint8_t dac_pending[3] = {};
    bool retrace = false;  // flips on every read of port 3DAh, so waits end
    // The attribute controller: the 16 text colours as EGA colours (rgbRGB bits), the border,
    // and bit 7 of an attribute blinking (or, off, giving bright backgrounds).
    std::array<uint8_t, 16> palette_registers = kDefaultPaletteRegisters;
    uint8_t border = 0;
    bool blink = true;
};

// The standard 256-colour palette of mode 13h.
std::array<uint32_t, 256> default_palette();
// 0xRRGGBB of an EGA colour (bits 0-2 blue, green, red; bits 3-5 their low-intensity halves).
uint32_t ega_colour(uint8_t rgb);
