#pragma once
// The DOS character set (code page 437) as the text screen shows it.

// The Unicode character drawn for a byte of the text screen.
char16_t dos_glyph(unsigned char byte);
