#pragma once
// The display adapter's own state; mode, cursor and page live in the BIOS data area.
#include <array>
#include <cstdint>

struct VideoState {
    std::array<uint32_t, 256> palette{};  // 0xRRGGBB, 8 bits per colour
    uint8_t dac_write_index = 0;
    uint8_t dac_component = 0;  // 0 red, 1 green, 2 blue of the entry being written
    uint8_t dac_pending[3] = {};
    bool retrace = false;  // flips on every read of port 3DAh, so waits end
};

// The standard 256-colour palette of mode 13h.
std::array<uint32_t, 256> default_palette();
