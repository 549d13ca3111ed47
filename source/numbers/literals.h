#pragma once
// Number literals, constant-expression tests and the fixed-width conversions.
#include <cstdint>
#include <string>
#include <string_view>

struct EncodingContext;

bool is_number(EncodingContext& st, std::string_view word);
bool is_immediate(EncodingContext& st, std::string_view text);
bool is_quoted(const std::string& text);

uint8_t to_unsigned_byte(EncodingContext& st, int32_t v);
int16_t to_signed_int(int64_t v);
int32_t to_signed_long_from_currency(int64_t v);
int32_t to_unsigned_long(int16_t v);
int16_t to_signed_from_byte(uint8_t b);
uint8_t get_low_byte(int16_t w);
uint8_t get_high_byte(int16_t w);
int16_t bytes_to_word(uint8_t low, uint8_t high);
int32_t bin_to_long(const std::string& literal);

uint8_t myAsc(const std::string& text);
int16_t quoted_to_word(EncodingContext& st, const std::string& text);
std::string replace_quoted_chars(EncodingContext& st, const std::string& text);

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
