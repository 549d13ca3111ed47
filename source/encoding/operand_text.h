#pragma once
// Text helpers that cut lines into words, and the operand tests every encoder uses.
// A missing word is the one-character string LF (kLF); an empty word is "".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/name_hash.h"

struct AsmState;

inline const std::string kLF = "\n";
// The 27 separators: 17 bracket/operator characters, blank, comma, full stop, = # ! ' " : and TAB.
inline const std::string kSeparators = "{}[]+-*/()^~%<>&| ,.=#!'\":\t";

std::string get_word(const std::string& text, int n, const std::string& separators);
// Every word get_word would give for n = 0, 1, ... in one pass, as views into text, written
// into a buffer the caller keeps.
void get_all_word_views(std::string_view text, const std::string& separators, std::vector<std::string_view>& words);
std::string get_word_quoted(const std::string& text, int n, const std::string& separators);
// Calls visit(word) for each word get_word_quoted would give, in order, until it answers false.
void for_each_word_quoted(std::string_view text, const std::string& separators,
                          const std::function<bool(std::string_view)>& visit);
std::string split_word(AsmState& st, const std::string& text, int index, const std::string& separator, bool reuse);
bool is_around(std::string_view text, char first, char last);
std::string tabs_to_blanks(const std::string& text);
int find_word(std::string_view text, std::string_view word);
// One of the 27 separators (or CR/LF).
bool is_word_separator(char c);
// Calls visit(word, start) for each word between separators, skipping text in quotes, until
// it answers true; find_word is this walk looking for one word.
template <typename Visit>
void for_each_unquoted_word(std::string_view text, Visit visit)
{
    char quote = 0;
    size_t token_start = std::string_view::npos;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool at_end = i == text.size();
        char c = at_end ? ' ' : text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (!at_end && !is_word_separator(c)) {
            if (token_start == std::string_view::npos) token_start = i;
            continue;
        }
        if (token_start != std::string_view::npos) {
            if (visit(text.substr(token_start, i - token_start), token_start)) return;
            token_start = std::string_view::npos;
        }
        if (c == '"' || c == '\'') quote = c;
    }
}
std::string trim(const std::string& text);       // blanks only
std::string_view trim_view(std::string_view text);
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

bool is_base_index_register(std::string_view text);
bool has_BYTE_prefix(std::string_view text);
bool has_WORD_prefix(std::string_view text);
std::string strip_size_prefix(const std::string& text);
std::string_view strip_size_prefix_view(std::string_view text);
std::string segment_override_of(const std::string& text);
std::string strip_segment_override(const std::string& text);
std::string_view strip_segment_override_view(std::string_view text);
bool emit_segment_override(AsmState& st, const std::string& text);

bool is_immediate_byte(AsmState& st, const std::string& text);
bool is_signed_byte(AsmState& st, const std::string& text);
bool is_immediate_word(AsmState& st, const std::string& text);
bool is_simple_variable(AsmState& st, std::string_view text);
// The same test without the memo, for the words of an expression: a word costs less to test
// than to look up, and the expression it belongs to is remembered as a whole.
bool is_simple_variable_word(AsmState& st, std::string_view word);
