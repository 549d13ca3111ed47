#pragma once
// EQU: a name that stands for a text, substituted as whole words before a line is assembled.
#include <cstdint>
#include <string>

struct AsmState;

void define_EQU(AsmState& st, const std::string& line, int32_t i);
// The line with every defined name replaced; empty after the length error.
std::string expand_text_macros(AsmState& st, const std::string& line);
