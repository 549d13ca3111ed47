#pragma once
// Word walks: the ways the assembler cuts a line into words, and blank trimming.
// A missing word is the one-character string LF (kLF); an empty word is "".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/case_fold.h"
#include "text/char_class.h"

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
// split_word's cut: leading blanks skipped, the text cut at every run of the separator (a word
// of any length, any case). Writes the pieces into the first entries of `pieces`, keeping their
// buffers, and returns how many there are.
size_t split_pieces(const std::string& text, const std::string& separator, std::vector<std::string>& pieces);
bool is_around(std::string_view text, char first, char last);
std::string tabs_to_blanks(const std::string& text);
int find_word(std::string_view text, std::string_view word);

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
            while (++i < n && !separators[static_cast<unsigned char>(text[i])]) {}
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

// True when `word` is one of the text's words, in any case.
inline bool has_scanned_word(std::string_view text, std::string_view word)
{
    bool found = false;
    for_each_unquoted_word(text, [&](std::string_view w, size_t) { return found = equals_ignore_case(w, word); });
    return found;
}

// The blank-separated words of a line, quotes keeping their blanks, read in place. Compared with
// a keyword, word n (empty when the line has fewer) tells what
// to_upper(get_word_quoted(line, n, " ")) would.
std::string_view blank_word(std::string_view line, size_t n);
// Calls visit(word) for each blank-separated word, quotes keeping their blanks, until it returns
// true. A word whose quote is still open at the end of the line is not visited.
template <typename Visit>
bool any_blank_word(std::string_view line, Visit visit)
{
    const size_t n = line.size();
    for (size_t i = 0;;) {
        while (i < n && char_kind(line[i]) == kBlank) ++i;
        if (i == n) return false;
        const size_t start = i;
        for (; i < n; ++i) {
            CharKind kind = char_kind(line[i]);
            if (kind == kBlank) break;
            if (kind == kQuote) {
                i = line.find(line[i], i + 1);
                if (i == std::string_view::npos) return false;
            }
        }
        if (visit(line.substr(start, i - start))) return true;
    }
}

std::string trim(const std::string& text);  // blanks only
std::string_view trim_view(std::string_view text);
// Removes blanks (spaces and tabs) on both sides.
std::string trim_blanks(const std::string& text);
// The line as tabs_to_blanks gives it, as a view into the line or, when it has tabs, into
// `buffer`: the scans that read every line this way keep one string for all of them.
std::string_view untabbed(std::string& buffer, const std::string& line);
