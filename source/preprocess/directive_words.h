#pragma once
// The directives a line names by its first word: conditional assembly, repeat blocks and the
// directives that build no bytes. Every line of a program asks: a word is looked up only when its
// first two letters and its length fit one of them, so most lines cost one table read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class DirectiveKind : uint8_t {
    none,
    condition,       // IF, IFE, IFDEF ...
    else_condition,  // ELSEIF, ELSEIFE, ELSEIFDEF ...
    else_branch,     // ELSE
    end_condition,   // ENDIF
    repeat,          // REPT, REPEAT
    repeat_each,     // IRP, FOR
    repeat_chars,    // IRPC, FORC
    repeat_while,    // WHILE
    echo,            // %OUT, ECHO
    ignored,         // DOSSEG, .8086, .8087, PUBLIC
    processor,       // .186 ... .486P, P186 ... P486N
    external,        // EXTRN, EXTERN
    library,         // INCLUDELIB
    listing,         // TITLE, SUBTTL, PAGE, .LIST ...: nothing at all
    flow,            // .IF, .ELSE, .WHILE, .REPEAT, .BREAK ...: compares and jumps
};

// What a conditional directive asks of its operand.
enum class ConditionTest : uint8_t {
    nonzero,             // IF
    zero,                // IFE
    defined,             // IFDEF
    undefined,           // IFNDEF
    blank,               // IFB
    not_blank,           // IFNB
    same,                // IFIDN
    same_any_case,       // IFIDNI
    different,           // IFDIF
    different_any_case,  // IFDIFI
    first_pass,          // IF1: one reading of the source is the first pass
    second_pass,         // IF2
};

struct DirectiveWord {
    DirectiveKind kind = DirectiveKind::none;
    ConditionTest test = ConditionTest::nonzero;
    std::string_view operand;  // the rest of the line, trimmed
};

// By the first two letters of a word (upper-cased, below 128), a bit for each length of the
// directive words that start with them: most instructions start otherwise (MOV, DEC, POP) or are
// of another length (INC, PUSH, RET).
constexpr size_t directive_letters(std::string_view word)
{
    const auto upper = [](char c) { return size_t(c >= 'a' && c <= 'z' ? c - 32 : c) & 127; };
    return upper(word[0]) << 7 | upper(word[1]);
}
extern const std::array<uint16_t, 128 * 128> kDirectiveLengths;

// The directive the line's first word names, known to start like one.
DirectiveWord named_directive(std::string_view line);

inline DirectiveWord directive_word(std::string_view line)
{
    if (line.size() < 2 || kDirectiveLengths[directive_letters(line)] == 0) return {};
    return named_directive(line);
}

// A line that assigns or defines what the directive walk handles, by its first two words: an
// "=" there (x = 5, x =5, x= 5, x=5), or EQU, STRUC or STRUCT as the second word.
inline bool assigns_or_defines(std::string_view first, std::string_view second)
{
    for (char c : first)
        if (c == '=') return true;
    if (second.empty()) return false;
    const char c = static_cast<char>(second[0] & ~0x20);
    if (c != 'E' && c != 'S') return second[0] == '=';
    const auto is = [&](std::string_view w) {
        if (second.size() != w.size()) return false;
        for (size_t i = 0; i < w.size(); ++i)
            if ((second[i] & ~0x20) != w[i]) return false;
        return true;
    };
    return is("EQU") || is("STRUC") || is("STRUCT");
}
// A line the directive walk has work for: a directive word first (perhaps after a label), or a
// line that assigns or defines. `first` and `second` are its first two words.
bool needs_walk(std::string_view line, std::string_view first, std::string_view second);

// One of the data keywords (DB, DW, DD, BYTE, WORD ...).
bool is_data_keyword(std::string_view word);
// A word that makes a line a definition of its first word: a data keyword, LABEL, EQU, =,
// PROC, SEGMENT, STRUC, STRUCT, MACRO.
bool is_defining_word(std::string_view word);

bool names_a_test_of_definition(std::string_view line);
// IFDEF, IFNDEF and their ELSEIF forms, whose operand is a name to look up, never a text to
// substitute.
inline bool tests_a_name(std::string_view line)
{
    const char c = line.empty() ? 0 : static_cast<char>(line[0] & ~0x20);
    return (c == 'I' || c == 'E') && names_a_test_of_definition(line);
}
