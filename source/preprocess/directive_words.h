#pragma once
// The directives a line names by its first word: conditional assembly, repeat blocks and the
// directives that build no bytes. A line is looked up only when its first letter starts one of
// them, so most lines cost one table read.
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

DirectiveWord directive_word(std::string_view line);

// A listing directive (TITLE, SUBTTL, PAGE, .LIST ...), which builds nothing, by the line's
// first two words. A variable or a label that has one of these names (title DB 'x', page DW 0)
// is no directive.
bool is_listing_directive(std::string_view first, std::string_view second);

// A line the directive walk has work for: a directive word first (perhaps after a label), an
// "=", or EQU, STRUC or STRUCT second. `first` and `second` are its first two words. Every line
// of a program asks: the words are looked at only where their first letters fit.
bool needs_walk(std::string_view line, std::string_view first, std::string_view second);

// One of the data keywords (DB, DW, DD, BYTE, WORD ...).
bool is_data_keyword(std::string_view word);
// A word that makes a line a definition of its first word: a data keyword, LABEL, EQU, =,
// PROC, SEGMENT, STRUC, STRUCT, MACRO.
bool is_defining_word(std::string_view word);

// IFDEF, IFNDEF and their ELSEIF forms, whose operand is a name to look up, never a text to
// substitute.
bool tests_a_name(std::string_view line);
