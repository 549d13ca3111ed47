#include "ide/emulator_keys.h"

#include <QtCore/qnamespace.h>
#include <array>
#include <string_view>

namespace {

// Scan codes of the keys that type a character, by the character they type without and with
// Shift (US layout, as the BIOS knows it).
struct TypedKey {
    std::string_view plain, shifted;
    std::uint8_t first_scan;
};
constexpr std::array<TypedKey, 5> typed_rows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
    {" ", " ", 0x39},
}};

std::optional<std::uint8_t> scan_of_character(char c)
{
    for (const TypedKey& row : typed_rows) {
        if (auto i = row.plain.find(c); i != std::string_view::npos) return row.first_scan + i;
        if (auto i = row.shifted.find(c); i != std::string_view::npos) return row.first_scan + i;
    }
    return std::nullopt;
}

// Keys without a character: (Qt key, scan code, character).
struct NamedKey {
    int qt_key;
    std::uint8_t scan, ascii;
};
constexpr std::array<NamedKey, 16> named_keys = {{
    {Qt::Key_Escape, 0x01, 0x1B},
    {Qt::Key_Backspace, 0x0E, 0x08},
    {Qt::Key_Tab, 0x0F, 0x09},
    {Qt::Key_Return, 0x1C, 0x0D},
    {Qt::Key_Enter, 0x1C, 0x0D},
    {Qt::Key_Home, 0x47, 0},
    {Qt::Key_Up, 0x48, 0},
    {Qt::Key_PageUp, 0x49, 0},
    {Qt::Key_Left, 0x4B, 0},
    {Qt::Key_Right, 0x4D, 0},
    {Qt::Key_End, 0x4F, 0},
    {Qt::Key_Down, 0x50, 0},
    {Qt::Key_PageDown, 0x51, 0},
    {Qt::Key_Insert, 0x52, 0},
    {Qt::Key_Delete, 0x53, 0},
    {Qt::Key_Backtab, 0x0F, 0},
}};

std::uint16_t word(std::uint8_t scan, std::uint8_t ascii)
{
    return static_cast<std::uint16_t>(scan << 8 | ascii);
}

// F1..F10 take 3Bh..44h, with Shift 54h.., Ctrl 5Eh.., Alt 68h..; F11 and F12 have their own rows.
std::optional<std::uint16_t> function_key(int n, Qt::KeyboardModifiers m)
{
    if (n <= 10) {
        const int base = m & Qt::AltModifier       ? 0x68
                         : m & Qt::ControlModifier ? 0x5E
                         : m & Qt::ShiftModifier   ? 0x54
                                                   : 0x3B;
        return word(static_cast<std::uint8_t>(base + n - 1), 0);
    }
    if (n > 12) return std::nullopt;
    const int base = m & Qt::AltModifier ? 0x8B : m & Qt::ControlModifier ? 0x89 : m & Qt::ShiftModifier ? 0x87 : 0x85;
    return word(static_cast<std::uint8_t>(base + n - 11), 0);
}

}  // namespace

std::optional<std::uint16_t> pc_key(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return function_key(qt_key - Qt::Key_F1 + 1, modifiers);
    for (const NamedKey& k : named_keys)
        if (k.qt_key == qt_key) return word(k.scan, k.ascii);
    // Ctrl with a letter types the control code (Ctrl+A is 01h), whatever text the platform gave.
    if (modifiers & Qt::ControlModifier && qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
        const char letter = static_cast<char>('a' + (qt_key - Qt::Key_A));
        return word(*scan_of_character(letter), static_cast<std::uint8_t>(qt_key - Qt::Key_A + 1));
    }
    // Alt with a letter gives the scan code alone.
    if (modifiers & Qt::AltModifier && qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
        return word(*scan_of_character(static_cast<char>('a' + (qt_key - Qt::Key_A))), 0);
    if (text.size() != 1 || text[0].unicode() >= 0x80) return std::nullopt;
    const char c = static_cast<char>(text[0].unicode());
    if (auto scan = scan_of_character(c)) return word(*scan, static_cast<std::uint8_t>(c));
    return std::nullopt;
}
