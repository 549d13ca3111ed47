#pragma once
// What the encoders ask of the lookup table: a name's offset, size or other field.
#include <cstdint>
#include <string>
#include <string_view>

struct EncodingContext;

int16_t get_var_offset(EncodingContext& st, std::string_view text, bool fallback);
int16_t get_symbol_size(EncodingContext& st, std::string_view text);
std::string get_parameter_from_SYMBOL_TABLE(EncodingContext& st, const std::string& text, int field);
