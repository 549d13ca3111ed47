#pragma once
// Case folding of the 8-bit text: only a-z and A-Z change case, every other byte is itself.
#include <cstddef>
#include <string>
#include <string_view>

inline char upper_char(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}
inline char lower_char(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Defined here so that the operand tests, which call it for nearly every word, inline it.
inline bool equals_ignore_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper_char(a[i]) != upper_char(b[i])) return false;
    return true;
}

std::string to_upper(const std::string& text);

// Views, so that a literal prefix is compared in place rather than copied into a string first.
inline bool starts_with(std::string_view text, std::string_view prefix)
{
    return prefix.size() <= text.size() && equals_ignore_case(text.substr(0, prefix.size()), prefix);
}
inline bool ends_with(std::string_view text, std::string_view suffix)
{
    return suffix.size() <= text.size() && equals_ignore_case(text.substr(text.size() - suffix.size()), suffix);
}
