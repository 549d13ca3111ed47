// The number convertor's conversions: the hexadecimal box is the master value.
#include "numbers/convertor_values.h"

#include <cstdio>

#include "numbers/literals.h"

uint32_t leading_hex_value(const std::string& text)
{
    uint32_t v = 0;
    for (char c : text) {
        int d = hex_digit_value(c);
        // "1G" gives 1, and text that starts with another character gives 0.
        if (d < 0) break;
        v = (v << 4 | uint32_t(d)) & 0xFFFFF;  // the boxes hold at most four digits
    }
    return v;
}

ConvertorTexts convertor_texts(const std::string& hex, bool eight_bit)
{
    ConvertorTexts t;
    uint32_t value = leading_hex_value(hex);
    // "FF" in 8-bit mode gives -1 signed and 255 unsigned; in 16-bit mode both are 255, and "FFFF"
    // gives -1 and 65535.
    int16_t sign = eight_bit ? to_signed_from_byte(uint8_t(value)) : to_signed_int(value & 0xFFFF);
    int32_t unsigned_value = eight_bit ? int32_t(value & 0xFF) : to_unsigned_long(sign);
    t.dec_signed = std::to_string(sign);
    t.dec_unsigned = std::to_string(unsigned_value);
    t.oct = to_octal(unsigned_value);
    t.bin = eight_bit ? byte_to_bin(get_low_byte(sign)) : int_to_bin(sign);
    t.char_high = eight_bit ? 0 : get_high_byte(sign);
    t.char_low = uint8_t(unsigned_value & 0xFF);
    return t;
}

int16_t value_of_decimal_box(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    // Either sign is stepped over, but just the minus is remembered.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    // Once v passes INT32_MAX further digits are read but not added, so v cannot overflow; such a
    // value is far outside 16 bits and ends as 0. "65535" gives -1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v <= INT32_MAX) v = v * 10 + (text[i] - '0');
    return to_signed_int(negative ? -v : v);
}

int16_t value_of_octal_box(const std::string& text)
{
    int64_t v = 0;
    // Stops at the first character that is no octal digit; "177777" is 65535 and gives -1.
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i)
        if (v <= INT32_MAX) v = v * 8 + (text[i] - '0');
    return to_signed_int(v);
}

int16_t value_of_binary_box(const std::string& text)
{
    // bin_to_long ignores the last character, so a suffix is added; an empty box becomes "b" and
    // gives 0.
    return to_signed_int(bin_to_long(text + "b"));
}

std::string word_hex(int16_t v)
{
    char buf[8];
    // Without the 16-bit cast -1 would print as FFFFFFFF instead of FFFF.
    std::snprintf(buf, sizeof buf, "%X", unsigned(uint16_t(v)));
    return buf;
}
