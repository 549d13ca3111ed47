#pragma once
// The BIOS 8x8 font of code page 437: eight rows per character, the top row first and the
// leftmost pixel in bit 7.
#include <array>
#include <cstdint>

extern const std::array<uint8_t, 256 * 8> kFont8x8;
