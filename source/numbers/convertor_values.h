#pragma once
// Values of the number convertor window: one 8- or 16-bit value seen in every radix.
#include <cstdint>
#include <string>

struct ConvertorTexts {
    std::string dec_signed;
    std::string dec_unsigned;
    std::string oct;
    std::string bin;
    uint8_t char_high = 0;  // shown in 16-bit mode only
    uint8_t char_low = 0;
};

// Hexadecimal digits up to the first other character; empty is 0.
uint32_t leading_hex_value(const std::string& text);
// Every box's text from the hexadecimal box.
ConvertorTexts convertor_texts(const std::string& hex, bool eight_bit);
// What a box other than the hexadecimal ones holds, as a 16-bit value.
int16_t value_of_decimal_box(const std::string& text);
int16_t value_of_octal_box(const std::string& text);
int16_t value_of_binary_box(const std::string& text);
// Upper-case hexadecimal of the word's two's-complement pattern, without leading zeros.
std::string word_hex(int16_t v);
