#pragma once
// The PC's character set (code page 437) as Unicode, for drawing and printing the text screen:
// the control codes 01h..1Fh and 7Fh are the graphic symbols the display shows for them.
#include <cstdint>
#include <optional>
#include <string>

char32_t cp437_to_unicode(uint8_t character);
// The code that shows the character (1..255); nullopt when the set has no such glyph.
std::optional<uint8_t> unicode_to_cp437(char32_t ch);
std::string cp437_to_utf8(const std::string& text);
