// The emulator window's pure parts: PC keys, number formats, typed addresses, the DOS glyphs.
#include <gtest/gtest.h>

#include "ide/dos_glyph.h"
#include "ide/emulator_format.h"
#include "ide/emulator_keys.h"

// The high byte of the result is the scan code and the low byte the character: A gives 1Eh with
// 61h for "a", 41h with Shift, 01h with Ctrl and 00h with Alt. Keys without a character have a low
// byte of 0, and Shift+F1 has a scan code of its own, 54h instead of 3Bh.
TEST(EmulatorKeys, QtKeysBecomeTheBiosScanCodeAndCharacter)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        // Empty when the key gives the program nothing.
        std::optional<uint16_t> expected;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 0x1E61},
        {Qt::Key_A, Qt::ShiftModifier, "A", 0x1E41},
        {Qt::Key_A, Qt::ControlModifier, "\x01", 0x1E01},
        {Qt::Key_A, Qt::AltModifier, "", 0x1E00},
        {Qt::Key_1, Qt::NoModifier, "1", 0x0231},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", 0x0221},
        {Qt::Key_Space, Qt::NoModifier, " ", 0x3920},
        {Qt::Key_Slash, Qt::NoModifier, "/", 0x352F},
        {Qt::Key_Return, Qt::NoModifier, "\r", 0x1C0D},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 0x011B},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 0x0E08},
        {Qt::Key_Up, Qt::NoModifier, "", 0x4800},
        {Qt::Key_Down, Qt::NoModifier, "", 0x5000},
        {Qt::Key_Left, Qt::NoModifier, "", 0x4B00},
        {Qt::Key_Right, Qt::NoModifier, "", 0x4D00},
        {Qt::Key_F1, Qt::NoModifier, "", 0x3B00},
        {Qt::Key_F10, Qt::NoModifier, "", 0x4400},
        {Qt::Key_F1, Qt::ShiftModifier, "", 0x5400},
        {Qt::Key_F11, Qt::NoModifier, "", 0x8500},
        {Qt::Key_F12, Qt::NoModifier, "", 0x8600},
        {Qt::Key_Delete, Qt::NoModifier, "", 0x5300},
        {Qt::Key_Pause, Qt::NoModifier, "", std::nullopt},  // the window's Pause key, never the program's
        {Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt},
        {Qt::Key_Eacute, Qt::NoModifier, "é", std::nullopt},
    };
    // The text is read as UTF-8 because the "é" of the last case takes two bytes in the source.
    for (const Case& c : cases)
        EXPECT_EQ(pc_key(c.key, c.mods, QString::fromUtf8(c.text)), c.expected) << std::hex << c.key;
}

TEST(EmulatorFormat, WordsInEachRadix)
{
    // Hex keeps its leading zeros to four digits and binary to sixteen, in groups of four; decimal
    // is not padded: 0A3Fh is 10 * 256 + 63 = 2623.
    EXPECT_EQ(format_word(0x0A3F, Radix::hex), "0A3F");
    EXPECT_EQ(format_word(0x0A3F, Radix::decimal), "2623");
    EXPECT_EQ(format_word(0x0A3F, Radix::binary), "0000 1010 0011 1111");
    // Words are unsigned, so FFFFh is 65535 and not -1.
    EXPECT_EQ(format_word(0xFFFF, Radix::decimal), "65535");
    EXPECT_EQ(format_address(0xB800, 0x0F), "B800:000F");
    EXPECT_EQ(spaced_hex({0xB4, 0x09, 0x00}), "B4 09 00");
}

TEST(EmulatorFormat, TypedAddressesTakeHexNumbersAndRegisterNames)
{
    Registers r;
    // The three registers hold different values, so a result shows which of them was used.
    r.ds = 0x1234;
    r.si = 0x0010;
    r.es = 0xB800;
    struct Case {
        const char* text;
        std::optional<SegmentedAddress> expected;
    } cases[] = {
        {"B800:0000", SegmentedAddress{0xB800, 0}},
        {" ds : si ", SegmentedAddress{0x1234, 0x10}},
        {"ES:0100h", SegmentedAddress{0xB800, 0x100}},
        {"0100", SegmentedAddress{0x1234, 0x100}},  // an offset alone is in DS
        {"SI", SegmentedAddress{0x1234, 0x10}},
        {"1:FFFF", SegmentedAddress{1, 0xFFFF}},
        {"10000:0", std::nullopt},
        {"XX:0", std::nullopt},
        {"", std::nullopt},
        {":", std::nullopt},
        {"12G4:0", std::nullopt},
    };
    // Blanks, small letters and a final h are accepted. Refused are a segment above FFFFh, an
    // unknown name, a digit that is not hex, and an empty text or a lone colon.
    for (const Case& c : cases) EXPECT_EQ(parse_segmented_address(c.text, r), c.expected) << c.text;
}

TEST(DosCharset, ControlCodesShowTheirPicturesAndTheUpperHalfIsCodePage437)
{
    struct Case {
        // Unsigned, so that the codes from 80h up stay 128 to 255.
        unsigned char byte;
        char16_t glyph;
    } cases[] = {
        {0x00, u' '},      {0x01, u'\u263A'}, {0x03, u'\u2665'}, {0x1A, u'\u2192'}, {'A', u'A'},
        {0x7F, u'\u2302'}, {0x80, u'\u00C7'}, {0xB0, u'\u2591'}, {0xC9, u'\u2554'}, {0xDB, u'\u2588'},
        {0xE1, u'\u00DF'}, {0xFE, u'\u25A0'}, {0xFF, u'\u00A0'},
    };
    // The cast prints the code as a number; the byte alone would be printed as a character.
    for (const Case& c : cases) EXPECT_EQ(dos_glyph(c.byte), QChar(c.glyph)) << int(c.byte);
}
