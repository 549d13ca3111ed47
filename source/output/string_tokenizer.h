#pragma once
// Splits a data item list at its delimiters while keeping quoted strings whole.
#include <cstddef>
#include <string>

struct PreprocessContext;

struct StringTokenizer {
    std::string text;
    std::string delimiters;  // CR and LF always separate as well
    size_t position = 0;     // index of the next character to read
};

void initTokenizer(StringTokenizer& t, const std::string& text, const std::string& delimiters);
// The next item, or "" when the text is used up. Delimiters inside parentheses do not split.
// An unclosed quote is reported at current_line.
std::string nextToken(PreprocessContext& st, StringTokenizer& t);
