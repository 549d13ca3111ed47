/*
 * Splits a data item of the form count DUP (items) into its parts and checks every such group in a
 * data line, nested ones included. parse_dup classifies one item, first_fault applies it
 * recursively to the item lists, and check_dup_syntax turns the first fault into an error message.
 * The results are views into the line, so the line's text must outlive them.
 */
#include "preprocess/dup.h"

#include "preprocess/data_directives.h"
#include "preprocess/data_items.h"
#include "preprocess/diagnostics.h"
#include "preprocess/preprocess_context.h"
#include "text/case_fold.h"

namespace {

constexpr std::string_view kDup = " DUP";

// A cheap filter that may say yes too often, for instance to DUP inside quotes, but does not miss
// a group, because find_dup_keyword looks for the same blank and letters.
bool mentions_dup(std::string_view text)
{
    for (size_t p = text.find(' '); p != std::string_view::npos; p = text.find(' ', p + 1))
        if (starts_with(text.substr(p), kDup)) return true;
    return false;
}

// Where " DUP" stands as a word outside quotes and parentheses, or npos.
size_t find_dup_keyword(std::string_view item)
{
    int depth = 0;
    for (size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        if (c == '\'' || c == '"') {
            const size_t close = item.find(c, i + 1);
            if (close == std::string_view::npos) return std::string_view::npos;
            // Continues after the closing quote. A doubled quote, as in 'it''s', simply reads as
            // two strings side by side.
            i = close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A stray closing parenthesis leaves the depth at 0, so a later DUP can still be
            // found.
            depth -= depth > 0;
        } else if (c == ' ' && depth == 0 && starts_with(item.substr(i), kDup)) {
            const size_t after = i + kDup.size();
            // The word must end here, so that a longer name starting with DUP is not taken for the
            // keyword.
            if (after == item.size() || item[after] == ' ' || item[after] == '(') return i;
        }
    }
    return std::string_view::npos;
}

// The position of the ")" that closes the "(" at open, npos when the text ends first; a quote
// left open makes `unclosed_quote` true.
size_t closing_parenthesis(std::string_view text, size_t open, bool& unclosed_quote)
{
    // The scan starts on the opening parenthesis, which raises the depth to 1; in (3 DUP (0)) the
    // inner pair goes to 2 and back, and only the last one reaches 0.
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) {
                unclosed_quote = true;
                return std::string_view::npos;
            }
            i = close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The first malformed group among the items, their DUP groups and the groups inside those.
DupGroup first_fault(std::string_view items, int depth)
{
    for (std::string_view item : list_items(items)) {
        const DupGroup g = parse_dup(item);
        if (g.syntax == DupSyntax::Group) {
            // Deeper than any real table; the passes refuse it with their own message.
            const DupGroup inner = depth < 64 ? first_fault(g.items, depth + 1) : DupGroup{};
            if (inner.syntax != DupSyntax::None) return inner;
        } else if (g.syntax != DupSyntax::None) {
            return g;
        }
    }
    return {};
}

}  // namespace

DupGroup parse_dup(std::string_view item)
{
    const size_t p = find_dup_keyword(item);
    if (p == std::string_view::npos) return {};
    DupGroup g;
    g.count = item.substr(0, p);
    const size_t open = item.find_first_not_of(' ', p + kDup.size());
    if (open == std::string_view::npos || item[open] != '(') {
        g.syntax = DupSyntax::NoParenthesis;
        return g;
    }
    bool unclosed_quote = false;
    const size_t close = closing_parenthesis(item, open, unclosed_quote);
    if (close == std::string_view::npos) {
        g.syntax = unclosed_quote ? DupSyntax::UnterminatedString : DupSyntax::Unterminated;
        return g;
    }
    // In 3 DUP (1,2) the parentheses are at 6 and 10, so 10 - 6 - 1 = 3 characters are taken: 1,2.
    g.items = item.substr(open + 1, close - open - 1);
    const bool text_after = item.find_first_not_of(' ', close + 1) != std::string_view::npos;
    g.syntax = text_after ? DupSyntax::TextAfter : DupSyntax::Group;
    return g;
}

bool check_dup_syntax(PreprocessContext& st, std::string_view line, const DataDirective& d, int32_t i)
{
    const std::string_view items = data_items(line, d);
    if (!mentions_dup(items)) return true;
    const DupGroup fault = first_fault(items, 0);
    switch (fault.syntax) {
    case DupSyntax::None:
    // first_fault does not return Group, as a well-formed group only passes on a fault found
    // inside it.
    case DupSyntax::Group: return true;
    case DupSyntax::NoParenthesis:
    case DupSyntax::TextAfter: addErr(st, i, "DUP " + cMT(st, "syntax error!")); break;
    case DupSyntax::UnterminatedString:
        // Prints the whole data list, since parse_dup leaves the group's own items empty for this
        // fault.
        addErr(st, i, "Unterminated string/dup! in replace_DUP(): " + std::string(items));
        break;
    case DupSyntax::Unterminated: addErr(st, i, "Unterminated DUP!"); break;
    }
    return false;
}
