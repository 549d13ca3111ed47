#pragma once
// The words find_word sees, read with the separator test inlined: the macro and EQU
// substitutions read every line this way, and a call per character would cost them most.
#include <array>
#include <cstddef>
#include <string_view>

#include "encoding/operand_text.h"

using ScanTable = std::array<bool, 256>;

// The separators of find_word, CR and LF: read once per text, not per character.
inline const ScanTable& scan_separators()
{
    static const ScanTable kTable = [] {
        ScanTable table{};
        for (char s : kSeparators) table[static_cast<unsigned char>(s)] = true;
        table['\r'] = table['\n'] = true;
        return table;
    }();
    return kTable;
}

// Marks c in both cases in a table of the first letters of names: a word whose first letter is
// unmarked is no name, and is not hashed to find out.
inline void mark_first_letter(ScanTable& table, char c)
{
    table[static_cast<unsigned char>(c)] = true;
    if (c >= 'a' && c <= 'z') table[static_cast<unsigned char>(c - 32)] = true;
    if (c >= 'A' && c <= 'Z') table[static_cast<unsigned char>(c + 32)] = true;
}

// Calls visit(word, start) for the words of the text as find_word cuts them (between separators,
// outside quoted strings; a quote opens only where a word has ended) until it answers true.
template <typename Visit>
void for_each_scanned_word(std::string_view text, Visit visit)
{
    const ScanTable& separators = scan_separators();
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (!separators[static_cast<unsigned char>(c)]) {
            const size_t start = i;
            while (++i < n && !separators[static_cast<unsigned char>(text[i])]) {
            }
            if (visit(text.substr(start, i - start), start)) return;
            continue;  // the separator after the word may open a quote
        }
        if (c == '"' || c == '\'') {
            i = text.find(c, i + 1);
            if (i == std::string_view::npos) return;  // an open quote hides the rest
        }
        ++i;
    }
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
    for_each_scanned_word(text, [&](std::string_view w, size_t) { return found = equals_ignore_case(w, word); });
    return found;
}
