#pragma once
// Quoted characters in operands and data items, with the error entry for a quoted text that
// has no code.
#include <cstdint>
#include <string>

struct AsmState;

int16_t quoted_to_word(AsmState& st, const std::string& text);
std::string replace_quoted_chars(AsmState& st, const std::string& text);
