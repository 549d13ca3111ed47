#pragma once
// Text helpers that cut lines into words, and the operand tests every encoder uses.
// A missing word is the one-character string LF (kLF); an empty word is "".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// Defined here so that the operand tests, which call them for nearly every word, inline them.
inline bool equals_ignore_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? char(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? char(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}
// Views, so that a literal prefix is compared in place rather than copied into a string first.
inline bool starts_with(std::string_view text, std::string_view prefix)
{
    return prefix.size() <= text.size() && equals_ignore_case(text.substr(0, prefix.size()), prefix);
}
inline bool ends_with(std::string_view text, std::string_view suffix)
{
    return suffix.size() <= text.size() && equals_ignore_case(text.substr(text.size() - suffix.size()), suffix);
}

// Hash and equality that ignore case, for indexes looked up with text as written.
struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const
    {
        uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c)) * 1099511628211ull;
        return size_t(h);
    }
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equals_ignore_case(a, b); }
};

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
