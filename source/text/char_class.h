#pragma once
// Character classes of the assembler's text: the word separators and tables of first letters.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline const std::string kLF = "\n";
// The 27 separators: 17 bracket/operator characters, blank, comma, full stop, = # ! ' " : and TAB.
inline const std::string kSeparators = "{}[]+-*/()^~%<>&| ,.=#!'\":\t";

// The 27 separators, CR and LF, as a table: word scans test every character against it.
inline const std::array<bool, 256>& word_separators()
{
    static const auto kTable = [] {
        std::array<bool, 256> table{};
        for (char s : kSeparators) table[static_cast<unsigned char>(s)] = true;
        table['\r'] = table['\n'] = true;
        return table;
    }();
    return kTable;
}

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

enum CharKind : uint8_t { kWordChar, kBlank, kQuote };

// Blank, CR and LF separate the blank-separated words; a quote opens a string that keeps its blanks.
inline constexpr auto kCharKinds = [] {
    std::array<CharKind, 256> kinds{};
    kinds[' '] = kinds['\r'] = kinds['\n'] = kBlank;
    kinds['"'] = kinds['\''] = kQuote;
    return kinds;
}();

inline CharKind char_kind(char c)
{
    return kCharKinds[static_cast<unsigned char>(c)];
}
