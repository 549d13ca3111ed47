#pragma once
// Cleaning of source lines and the small text operations the precompile steps share.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/operand_text.h"

struct PreprocessContext;

// Everything from the first ";" outside a quoted string is cut off.
std::string cut_comment(const std::string& line);
std::string_view before_comment(std::string_view line);
// Comment cut, tabs to blanks, trimmed, then the text macros substituted.
std::string clean_line(PreprocessContext& st, std::string line);
// 0-based position of `what` in `text` ignoring case, or npos.
size_t find_nocase(const std::string& text, const std::string& what, size_t from = 0);
// Replaces the first whole-word occurrence of `word` (outside quotes, any case); false when none.
bool replace_first_word(std::string& text, const std::string& word, const std::string& by);
// All words of the text in one pass, as get_word (keep_quoted false) or get_word_quoted would
// give them one by one; a long line of many words is not read again for every word.
std::vector<std::string> all_words(const std::string& text, const std::string& separators, bool keep_quoted);
// Calls visit(word) for each word all_words gives.
template <typename Visit>
void for_each_split_word(std::string_view text, std::string_view separators, bool keep_quoted, Visit visit)
{
    // The separator lists are one or two characters: a loop over them beats a search call.
    auto separates = [separators](char c) {
        return c == '\r' || c == '\n' || std::find(separators.begin(), separators.end(), c) != separators.end();
    };
    for_each_word_span(text, separates, keep_quoted, [&](size_t begin, size_t end) {
        visit(text.substr(begin, end - begin));
        return true;
    });
}
