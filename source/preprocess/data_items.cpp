/*
 * Splits data lists into items and counts the storage units they stand for, without evaluating the
 * items themselves. item_count drives the rest: it splits the list, tries each item as a DUP
 * group, then as a string, and otherwise counts one. DUP groups recurse into their inner list, and
 * their counts come from the caller's constant evaluator. The views returned point into the
 * caller's text, which must outlive them.
 */
#include "preprocess/data_items.h"

#include <algorithm>

#include "text/word_walk.h"

std::vector<std::string_view> list_items(std::string_view text)
{
    std::vector<std::string_view> items;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // Jumps to the closing quote, so commas and brackets inside a string are not seen. An
            // unclosed quote moves i to the end, and the rest stays one item.
            i = std::min(text.find(c, i + 1), text.size());
        } else if (c == '(' || c == '<' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == '>' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ',' && depth == 0) {
            items.push_back(trim_view(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last item is added even when blank: an empty text yields one empty item, and so does a
    // trailing comma, which item_count then counts as one.
    items.push_back(trim_view(text.substr(start)));
    return items;
}

int32_t data_item_size(std::string_view keyword)
{
    struct Size {
        std::string_view keyword;
        int32_t size;
    };
    static constexpr Size kSizes[] = {{"DB", 1},    {"DW", 2},     {"DD", 4},     {"DF", 6},      {"DQ", 8},
                                      {"DT", 10},   {"BYTE", 1},   {"SBYTE", 1},  {"WORD", 2},    {"SWORD", 2},
                                      {"DWORD", 4}, {"SDWORD", 4}, {"FWORD", 6},  {"QWORD", 8},   {"TBYTE", 10}};
    for (const Size& s : kSizes)
        if (equals_ignore_case(keyword, s.keyword)) return s.size;
    return 0;
}

std::string_view data_directive(std::string_view keyword)
{
    switch (data_item_size(keyword)) {
    case 1: return "DB";
    case 2: return "DW";
    case 4: return "DD";
    default: return keyword;
    }
}

std::optional<int32_t> string_length(std::string_view item)
{
    if (item.size() < 2 || (item[0] != '\'' && item[0] != '"') || item.back() != item[0]) return std::nullopt;
    int32_t length = 0;
    // Leaves out the outer quotes. For 'it''s' the pair in the middle is stepped over as one
    // character, which gives 4; an empty string gives 0.
    for (size_t i = 1; i + 1 < item.size(); ++i, ++length) {
        if (item[i] != item[0]) continue;
        if (item[i + 1] != item[0] || i + 2 >= item.size()) return std::nullopt;  // a quote in the middle
        ++i;
    }
    return length;
}

std::optional<DupItem> dup_item(std::string_view item)
{
    // The word DUP after the count, outside quotes and parentheses.
    size_t found = std::string_view::npos;
    for_each_unquoted_word(item, [&](std::string_view word, size_t start) {
        if (!equals_ignore_case(word, "DUP") || start == 0) return false;
        found = start;
        return true;
    });
    if (found == std::string_view::npos) return std::nullopt;
    const size_t open = item.find_first_not_of(' ', found + 3);
    if (open == std::string_view::npos || item[open] != '(' || item.back() != ')') return std::nullopt;
    // For "3 DUP (1,2)" open is 6 and the size 11, so the items are the 3 characters from 7:
    // "1,2".
    return DupItem{trim_view(item.substr(0, found)), item.substr(open + 1, item.size() - open - 2)};
}

std::optional<int32_t> item_count(std::string_view list, int32_t item_size, const ConstantValue& constant)
{
    int64_t total = 0;
    for (std::string_view item : list_items(list)) {
        if (const std::optional<DupItem> dup = dup_item(item)) {
            const std::optional<int32_t> n = constant(dup->count);
            // The inner list is counted first and then multiplied: 2 DUP (1, 3 DUP (0)) is 2 * (1
            // + 3) = 8.
            const std::optional<int32_t> inner = item_count(dup->items, item_size, constant);
            if (!n || !inner) return std::nullopt;
            // A negative count adds nothing, and the 64-bit product cannot overflow before the
            // limit below is tested.
            total += int64_t(std::max(*n, 0)) * *inner;
        } else if (const std::optional<int32_t> n = string_length(item); n && item_size == 1) {
            total += *n;
        } else {
            total += 1;
        }
        // Tested after each item, so the total still fits the 32-bit result.
        if (total > 0xFFFFF) return std::nullopt;  // past any segment
    }
    return int32_t(total);
}
