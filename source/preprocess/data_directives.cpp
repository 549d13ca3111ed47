#include "preprocess/data_directives.h"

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
        if (equals_ignore_case(w, "BYTE")) return {1, true};
        if (equals_ignore_case(w, "WORD")) return {2, true};
        return {};
    case 5:
        if (equals_ignore_case(w, "SBYTE")) return {1, true};
        if (equals_ignore_case(w, "SWORD")) return {2, true};
        if (equals_ignore_case(w, "DWORD")) return {4, true};
        return {};
    case 6: return equals_ignore_case(w, "SDWORD") ? Keyword{4, true} : Keyword{};
    default: return {};
    }
}

}  // namespace

DataDirective data_directive(std::string_view line, const LineWords& words)
{
    if (const Keyword k = keyword_of(words.first); k.size) return {k.size, false, words.first};
    const Keyword k = keyword_of(words.second);
    if (!k.size || (k.typed && is_instruction(line))) return {};
    return {k.size, true, words.second};
}

std::string_view data_items(std::string_view line, const DataDirective& d)
{
    size_t split = size_t(d.keyword.data() + d.keyword.size() - line.data());
    if (split < line.size() && line[split] == ' ') ++split;
    return line.substr(std::min(split, line.size()));
}
