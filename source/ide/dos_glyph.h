#pragma once
// The character the emulator window draws for a byte of the text screen or of memory.
#include <QChar>

#include "emulator/cp437.h"

// Byte 0 shows as a blank, as on the display.
inline QChar dos_glyph(unsigned char byte)
{
    return byte == 0 ? QChar(u' ') : QChar(static_cast<char16_t>(cp437_to_unicode(byte)));
}
