#pragma once
// Quoted characters in operands and data items, with the error entry for a quoted text that
// has no code.
#include <cstdint>
#include <string>

struct EncodingContext;

int16_t quoted_to_word(EncodingContext& st, const std::string& text);
std::string replace_quoted_chars(EncodingContext& st, const std::string& text);
