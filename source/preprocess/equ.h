#pragma once
// EQU: a name that stands for a text, substituted as whole words before a line is assembled.
#include <cstdint>
#include <string>

struct PreprocessContext;

void define_EQU(PreprocessContext& st, const std::string& line, int32_t i);
// Replaces every defined name in the line; empties it after the length error.
void expand_text_macros(PreprocessContext& st, std::string& line);
