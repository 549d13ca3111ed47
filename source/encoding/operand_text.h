#pragma once
// Text helpers that cut lines into words, and the operand tests every encoder uses.
// A missing word is the one-character string LF (kLF); an empty word is "".
#include <array>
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

// The word walk of get_word: calls visit(begin, end) for word 0, 1, ... until it answers false.
// Leading blanks are skipped, a run of separators ends one word, a trailing run leaves an empty
// last word, and with keep_quoted a separator inside quotes belongs to its word.
template <typename Separates, typename Visit>
void for_each_word_span(std::string_view text, Separates separates, bool keep_quoted, Visit visit)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) i = text.size();
    size_t word_start = i;
    bool in_separators = false;
    char quote = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (keep_quoted && (c == '"' || c == '\'')) {
            quote = c;
        } else if (separates(c)) {
            if (!in_separators) {
                if (!visit(word_start, i)) return;
                in_separators = true;
            }
            continue;
        }
        if (in_separators) {
            word_start = i;
            in_separators = false;
        }
    }
    if (in_separators) word_start = text.size();
    visit(word_start, text.size());
}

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

// Calls visit(word, start) for each word between separators, skipping text in quotes (a quote
// opens only where a word has ended; an open quote hides the rest), until it answers true.
// find_word is this walk looking for one word.
template <typename Visit>
void for_each_unquoted_word(std::string_view text, Visit visit)
{
    const auto& separators = word_separators();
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
            if (i == std::string_view::npos) return;
        }
        ++i;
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
// The line with a size prefix written after a segment override ("ES:BYTE PTR v") put before
// it ("BYTE PTR ES:v"), the order the encoders read; "" when the line has no such operand.
std::string size_prefix_first(const std::string& line);

bool is_immediate_byte(AsmState& st, const std::string& text);
bool is_signed_byte(AsmState& st, const std::string& text);
bool is_immediate_word(AsmState& st, const std::string& text);
bool is_simple_variable(AsmState& st, std::string_view text);
