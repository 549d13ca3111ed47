/*
 * Prepares source lines for the later steps: comments and outer blanks go, tabs become blanks and
 * text macros are expanded. before_comment decides where the code part ends and returns a view
 * into its argument, so that text must outlive the result. The search and replace helpers ignore
 * case.
 */
#include "preprocess/line_clean.h"

#include <algorithm>
#include <cctype>

#include "encoding/operand_text.h"
#include "preprocess/directive_words.h"
#include "preprocess/equ.h"

namespace {
bool is_blank_or_tab(char c)
{
    return c == ' ' || c == '\t';
}
}  // namespace

std::string cut_comment(const std::string& line)
{
    return std::string(before_comment(line));
}

std::string_view before_comment(std::string_view line)
{
    if (line.find(';') == std::string_view::npos) return line;  // most lines: no quotes to read
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == ';') return line.substr(0, i);
        if (c != '"' && c != '\'') continue;
        // Jumps to the matching quote, so the other kind of quote inside a string means nothing:
        // in db "it's;" ; x the cut falls at the second semicolon. An unclosed quote keeps the
        // whole line.
        i = line.find(c, i + 1);  // a quoted ";" cuts nothing
        if (i == std::string_view::npos) return line;
    }
    return line;
}

std::string clean_line(PreprocessContext& st, std::string line)
{
    // Trimming blanks after tabs became blanks trims both.
    size_t end = before_comment(line).size();
    while (end > 0 && is_blank_or_tab(line[end - 1])) --end;
    size_t begin = 0;
    while (begin < end && is_blank_or_tab(line[begin])) ++begin;
    // The tail goes first, because erasing the front would shift the position held in end.
    line.erase(end);
    line.erase(0, begin);
    if (line.find('\t') != std::string::npos) std::replace(line.begin(), line.end(), '\t', ' ');
    if (!tests_a_name(line)) expand_text_macros(st, line);
    return line;
}

size_t find_nocase(const std::string& text, const std::string& what, size_t from)
{
    if (what.size() > text.size()) return std::string::npos;
    // Adding on the left avoids an unsigned subtraction that could wrap. An empty what matches at
    // from if that lies within the text.
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && std::toupper(static_cast<unsigned char>(text[i + k])) ==
                                      std::toupper(static_cast<unsigned char>(what[k])))
            ++k;
        if (k == what.size()) return i;
    }
    return std::string::npos;
}

bool replace_first_word(std::string& text, const std::string& word, const std::string& by)
{
    // An empty word reports no replacement, which also ends callers that loop until false.
    if (word.empty()) return false;
    int p = find_word(text, word);
    if (p == 0) return false;
    // find_word counts from 1 and gives 0 for no match, hence p - 1.
    text.replace(size_t(p - 1), word.size(), by);
    return true;
}

std::vector<std::string> all_words(const std::string& text, const std::string& separators, bool keep_quoted)
{
    std::vector<std::string> words;
    for_each_split_word(text, separators, keep_quoted, [&](std::string_view w) { words.emplace_back(w); });
    return words;
}
