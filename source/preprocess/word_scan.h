#pragma once
// Helpers of the macro and EQU substitutions, which read every line's words with
// for_each_unquoted_word.
#include <array>
#include <cstddef>
#include <string_view>

#include "encoding/operand_text.h"

using ScanTable = std::array<bool, 256>;

// Marks c in both cases in a table of the first letters of names: a word whose first letter is
// unmarked is no name, and is not hashed to find out.
inline void mark_first_letter(ScanTable& table, char c)
{
    table[static_cast<unsigned char>(c)] = true;
    if (c >= 'a' && c <= 'z') table[static_cast<unsigned char>(c - 32)] = true;
    if (c >= 'A' && c <= 'Z') table[static_cast<unsigned char>(c + 32)] = true;
}

inline bool has_quote(std::string_view text)
{
    for (char c : text)
        if (c == '"' || c == '\'') return true;
    return false;
}

// True when `word` is one of the text's words, in any case.
inline bool has_scanned_word(std::string_view text, std::string_view word)
{
    bool found = false;
    for_each_unquoted_word(text, [&](std::string_view w, size_t) { return found = equals_ignore_case(w, word); });
    return found;
}
