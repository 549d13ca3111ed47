// Numbers as fixed-width hexadecimal and binary text.
#include "numbers/literals.h"

#include <cstdio>

// The fill goes in whole, so one longer than a character can overshoot width. An empty fill would
// never lengthen the text and the loop would not end, hence the early return.
std::string pad_left(const std::string& text, size_t width, const std::string& fill)
{
    if (fill.empty()) return text;
    std::string r = text;
    while (r.size() < width) r.insert(0, fill);
    return r;
}

// Padding to four digits first keeps substr in range for short input: "ABC" becomes "0ABC" and
// gives "BC".
std::string get_low_byte_hex(const std::string& hex)
{
    std::string p = pad_left(hex, 4, "0");
    return p.substr(p.size() - 2);
}

std::string get_high_byte_hex(const std::string& hex)
{
    std::string p = pad_left(hex, 4, "0");
    return p.substr(p.size() - 4, 2);
}

std::string HEX_2_BIN(char ch)
{
    int d = hex_digit_value(ch);
    // A character that is no hex digit adds nothing, so hex_str_to_bin drops it and goes on.
    if (d < 0) return "";
    std::string r(4, '0');
    for (int bit = 0; bit < 4; ++bit)
        if (d & (8 >> bit)) r[size_t(bit)] = '1';
    return r;
}

std::string OCT_2_BIN(char ch)
{
    if (ch < '0' || ch > '7') return "";
    int d = ch - '0';
    std::string r(3, '0');
    for (int bit = 0; bit < 3; ++bit)
        if (d & (4 >> bit)) r[size_t(bit)] = '1';
    return r;
}

std::string hex_str_to_bin(const std::string& text)
{
    std::string r;
    r.reserve(text.size() * 4);
    for (char c : text) r += HEX_2_BIN(c);
    return r;
}

std::string oct_str_to_bin(const std::string& text)
{
    std::string r;
    r.reserve(text.size() * 3);
    for (char c : text) r += OCT_2_BIN(c);
    return r;
}

namespace {

std::string upper_hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", v);
    return buf;
}

std::string hex_to_bin_padded(uint32_t v, size_t width)
{
    // upper_hex writes no leading zeros, so the padding restores them: 5 at width 8 is "0101",
    // then "00000101".
    return pad_left(hex_str_to_bin(upper_hex(v)), width, "0");
}

}  // namespace

std::string long_to_bin(int32_t v)
{
    return hex_to_bin_padded(uint32_t(v), 32);
}
std::string int_to_bin(int16_t v)
{
    // The cast to uint16_t stops sign extension: -1 gives sixteen ones, not thirty-two.
    return hex_to_bin_padded(uint16_t(v), 16);
}
std::string byte_to_bin(uint8_t v)
{
    return hex_to_bin_padded(v, 8);
}

std::string to_hex_h(int32_t v)
{
    if (v >= 0 && v <= 9) return std::string(1, char('0' + v));
    std::string h = upper_hex(uint32_t(v));
    // The leading zero keeps the literal from starting with a letter: 10 is "0Ah", 16 is "10h", -1
    // is "0FFFFFFFFh".
    return (h[0] >= 'A' ? "0" : "") + h + "h";
}

std::string to_octal(int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%o", uint32_t(v));
    return buf;
}
