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

// Reports the first DUP group of the data line that is malformed, at line i, with the
// messages of the text expansion this replaced; true when there is none.
bool check_dup_syntax(PreprocessContext& st, std::string_view line, const DataDirective& d, int32_t i);
