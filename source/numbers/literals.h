#pragma once
// Number literals, constant-expression tests and the fixed-width conversions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/operand_lookup.h"

// The radix a literal's last character names, by its position in "0123456789HOBD" (11 hex,
// 12 octal with O or Q, 13 binary, 14 decimal with D, 1 to 10 plain decimal); 0 when the word
// is no literal.
int literal_radix(std::string_view word);
// The position of a literal's last character in "0123456789HOBD" (either case, Q as O), 0 when absent.
int suffix_radix(char last);
inline bool is_number(std::string_view word)
{
    return literal_radix(word) != 0;
}

// An immediate is a literal, an OFFSET, or an expression of literals, labels, procedures and
// segment names; names_symbol tells that one of its words is such a name.
struct ImmediateTest {
    bool immediate = false;
    bool names_symbol = false;
};
ImmediateTest test_immediate(const OperandLookup& lookup, std::string_view text);
bool is_quoted(const std::string& text);

inline bool fits_byte(int32_t v)
{
    return v >= -128 && v <= 255;
}
// The byte of a value that fits_byte accepts, 0 for any other.
uint8_t to_unsigned_byte(int32_t v);
int16_t to_signed_int(int64_t v);
int32_t to_signed_long_from_currency(int64_t v);
int32_t to_unsigned_long(int16_t v);
int16_t to_signed_from_byte(uint8_t b);
uint8_t get_low_byte(int16_t w);
uint8_t get_high_byte(int16_t w);
int16_t bytes_to_word(uint8_t low, uint8_t high);
int32_t bin_to_long(const std::string& literal);

uint8_t myAsc(const std::string& text);
// The code of a quoted character or pair ('A', "AB"); nothing for any other text.
std::optional<int16_t> quoted_word(const std::string& text);
// Every quoted character or pair replaced by its code; each quoted text that has none is left
// out and added to refused.
std::string replace_quoted_chars(const std::string& text, std::vector<std::string>& refused);

std::string pad_left(const std::string& text, size_t width, const std::string& fill);
std::string get_low_byte_hex(const std::string& hex);
std::string get_high_byte_hex(const std::string& hex);
std::string HEX_2_BIN(char ch);
std::string OCT_2_BIN(char ch);
std::string hex_str_to_bin(const std::string& text);
std::string oct_str_to_bin(const std::string& text);
std::string long_to_bin(int32_t v);
std::string int_to_bin(int16_t v);
std::string byte_to_bin(uint8_t v);
std::string to_hex_h(int32_t v);
// Octal digits of the 32-bit two's-complement pattern, no suffix.
std::string to_octal(int32_t v);
// 0..15 for a hexadecimal digit in either case, otherwise -1.
int hex_digit_value(char c);
