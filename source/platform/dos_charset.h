#pragma once
// The character set of the DOS text screen (code page 437): the glyph each 8-bit code shows.
#include <cstdint>
#include <optional>

// Code 0 has no glyph and gives 0.
char32_t dos_char(uint8_t code);
// The code that shows the character; nullopt when the DOS set has no such glyph.
std::optional<uint8_t> dos_code(char32_t ch);
