#pragma once
// The items of a data definition as the precompile reads them to lay out structures: how many
// items a list holds, and the byte size of each data keyword.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The value of a constant expression, or nothing.
using ConstantValue = std::function<std::optional<int32_t>(std::string_view)>;

// The items of a list, trimmed: split at the commas outside quotes, (), <> and {}.
std::vector<std::string_view> list_items(std::string_view text);

// Bytes per item of a data keyword (DB 1, DW 2, DD 4, DQ 8, DT 10, BYTE 1 ...); 0 for another word.
int32_t data_item_size(std::string_view keyword);
// The directive that writes items of that size: DB, DW or DD; the keyword itself for the others.
std::string_view data_directive(std::string_view keyword);

// One quoted string and nothing else: its length in characters (a doubled quote counts once).
std::optional<int32_t> string_length(std::string_view item);

// "count DUP (items)": the count's text and the items inside the parentheses.
struct DupItem {
    std::string_view count, items;
};
std::optional<DupItem> dup_item(std::string_view item);

// How many items of `item_size` bytes the list holds: a string is one item a character in a list
// of bytes, one item otherwise; count DUP (list) is count times the list. Nothing when a count is
// no constant.
std::optional<int32_t> item_count(std::string_view list, int32_t item_size, const ConstantValue& constant);
