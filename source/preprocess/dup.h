#pragma once
// count DUP (items) in data definitions: the items written count times. The passes expand a
// group as data (its count may use $ or labels); the precompile only checks its syntax.
#include <cstdint>
#include <string_view>

struct PreprocessContext;
struct DataDirective;

enum class DupSyntax : uint8_t {
    None,                // the item has no DUP
    Group,               // count DUP (items), perhaps with blanks
    NoParenthesis,       // DUP not followed by "("
    UnterminatedString,  // a quote inside the items is not closed
    Unterminated,        // no ")" closes the items
    TextAfter,           // something follows the ")"
};

struct DupGroup {
    DupSyntax syntax = DupSyntax::None;
    std::string_view count;  // the text before " DUP"
    std::string_view items;  // between the parentheses
};

// The DUP group of one item of a data list (outside quotes and parentheses).
DupGroup parse_dup(std::string_view item);

// Calls visit(item) for each item of a comma list: commas inside quotes or parentheses do
// not separate, an unclosed quote runs to the end; empty items are skipped.
template <typename Visit>
void for_each_data_item(std::string_view list, Visit visit)
{
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (c == '\'' || c == '"') {
            const size_t close = list.find(c, i + 1);
            i = close == std::string_view::npos ? list.size() - 1 : close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            depth -= depth > 0;
        } else if (c == ',' && (depth == 0 || i == list.size())) {
            const std::string_view item = list.substr(start, i - start);
            if (item.find_first_not_of(' ') != std::string_view::npos) visit(item);
            start = i + 1;
        }
    }
}

// Reports the first DUP group of the data line that is malformed, at line i, with the
// messages of the text expansion this replaced; true when there is none.
bool check_dup_syntax(PreprocessContext& st, std::string_view line, const DataDirective& d, int32_t i);
