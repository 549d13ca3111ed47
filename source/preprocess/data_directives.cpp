/*
 * Recognises data definitions by comparing the first two words of a line, in any letter case, with
 * a fixed set of keywords. One entry point takes words already split, the other splits off just
 * two itself. The keyword comes back as a view into the line, and its position there later tells
 * where the item list starts.
 */
#include "preprocess/data_directives.h"

#include <algorithm>
#include "encoding/dispatch.h"

#include "text/case_fold.h"

namespace {

struct Keyword {
    int16_t size = 0;
    bool typed = false;  // a size word, which also prefixes instruction operands
};

// By length first: nearly every word is longer or shorter than all of them, or fails on its
// first letters.
Keyword keyword_of(std::string_view w)
{
    switch (w.size()) {
    case 2:
        if (upper_char(w[0]) != 'D') return {};
        switch (upper_char(w[1])) {
        case 'B': return {1, false};
        case 'W': return {2, false};
        case 'D': return {4, false};
        default: return {};
        }
    case 4:
        switch (upper_char(w[0])) {
        case 'B': return equals_ignore_case(w, "BYTE") ? Keyword{1, true} : Keyword{};
        case 'W': return equals_ignore_case(w, "WORD") ? Keyword{2, true} : Keyword{};
        default: return {};
        }
    case 5:
        switch (upper_char(w[0])) {
        case 'S':
            if (equals_ignore_case(w, "SBYTE")) return {1, true};
            return equals_ignore_case(w, "SWORD") ? Keyword{2, true} : Keyword{};
        case 'D': return equals_ignore_case(w, "DWORD") ? Keyword{4, true} : Keyword{};
        default: return {};
        }
    case 6: return equals_ignore_case(w, "SDWORD") ? Keyword{4, true} : Keyword{};
    default: return {};
    }
}

}  // namespace

DataDirective read_data_directive(std::string_view line, const LineWords& words)
{
    if (const Keyword k = keyword_of(words.first); k.size) return {k.size, false, words.first};
    // DB, DW and DD in second place are accepted without the instruction test; the typed words
    // need it because they also occur in operands.
    const Keyword k = keyword_of(words.second);
    // .IF SBYTE PTR [SI] < 0 is a directive: a name never starts with a full stop here.
    if (!k.size || (k.typed && (is_instruction(line) || words.first.front() == '.'))) return {};
    return {k.size, true, words.second};
}

DataDirective data_line_directive(std::string_view line)
{
    LineWords words;
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t first_end = std::min(line.find(' ', first), line.size());
    words.first = line.substr(first, first_end - first);
    const size_t second = line.find_first_not_of(' ', first_end);
    // With no blank after the second word, find gives npos, and substr cuts the huge length that
    // results to the rest of the line.
    if (second != std::string_view::npos) words.second = line.substr(second, line.find(' ', second) - second);
    return data_directive(line, words);
}

std::string_view data_items(std::string_view line, const DataDirective& d)
{
    // The subtraction is valid only while the keyword views the same buffer as line. For "x DB 5"
    // the keyword starts at 2, so split is 4, then 5 past the blank, which leaves "5".
    size_t split = size_t(d.keyword.data() + d.keyword.size() - line.data());
    if (split < line.size() && line[split] == ' ') ++split;
    return line.substr(std::min(split, line.size()));
}
