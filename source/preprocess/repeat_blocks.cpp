/*
 * Finds where repeat blocks open and close, and splits the operands of those that run over a list
 * or over characters. Both the nesting counter and the table of block ends rest on the same two
 * tests, one for an opening line and one for ENDM, so they agree on what a block is. The operand
 * readers share one split into parameter and rest.
 */
#include "preprocess/repeat_blocks.h"

#include "preprocess/conditionals.h"
#include "preprocess/data_items.h"
#include "preprocess/directive_words.h"
#include "text/word_walk.h"

bool opens_repeat_block(std::string_view line)
{
    if (line.size() < 3) return false;
    // Clearing bit 0x20 makes an ASCII letter upper case.
    const char c = static_cast<char>(line[0] & ~0x20);
    const char d = static_cast<char>(line[1] & ~0x20);
    // REpt REpeat IRp IRpc FOr FOrc WHile: the first two letters rule out the instructions.
    if (!((c == 'R' && d == 'E') || (c == 'I' && d == 'R') || (c == 'F' && d == 'O') || (c == 'W' && d == 'H')))
        return false;
    const std::string_view word = line.substr(0, line.find(' '));
    for (std::string_view opener : {"REPT", "REPEAT", "IRP", "IRPC", "FOR", "FORC", "WHILE"})
        if (equals_ignore_case(word, opener)) return !is_defining_word(blank_word(line, 1));  // not while db 0
    return false;
}

namespace {
bool holds_endm(std::string_view line)
{
    return line.size() >= 4 && find_word(line, "ENDM") != 0;
}
}  // namespace

// True for the opening line, the body and the closing ENDM. An ENDM at depth 0 closes no repeat
// block and answers false.
bool RepeatNesting::inside(std::string_view line)
{
    if (opens_repeat_block(line)) {
        ++depth_;
        return true;
    }
    if (depth_ == 0) return false;
    if (holds_endm(line)) --depth_;
    return true;
}

// For a caller already within a block whose opening line was not counted here: inner blocks raise
// and lower the depth, and the ENDM met at depth 0 is the caller's own.
bool RepeatNesting::closes_outer(std::string_view line)
{
    if (opens_repeat_block(line)) {
        ++depth_;
        return false;
    }
    if (!holds_endm(line)) return false;
    if (depth_ == 0) return true;
    --depth_;
    return false;
}

std::vector<size_t> repeat_block_ends(const std::vector<std::string>& lines)
{
    // Lines that open nothing, and blocks without an ENDM, keep npos.
    std::vector<size_t> ends(lines.size(), std::string::npos);
    std::vector<size_t> open;
    for (size_t j = 0; j < lines.size(); ++j) {
        if (opens_repeat_block(lines[j])) {
            open.push_back(j);
        } else if (!open.empty() && holds_endm(lines[j])) {
            ends[open.back()] = j;
            open.pop_back();
        }
    }
    return ends;
}

namespace {
// "p, rest" or "p rest": the parameter and the rest.
std::optional<std::pair<std::string, std::string_view>> parameter_and_rest(std::string_view operand)
{
    const size_t end = operand.find_first_of(" ,");
    // A parameter with no name, or with nothing to part it from a list, is refused.
    if (end == 0 || end == std::string_view::npos) return std::nullopt;
    std::string_view rest = trim_view(operand.substr(end));
    if (!rest.empty() && rest[0] == ',') rest = trim_view(rest.substr(1));
    return std::make_pair(std::string(operand.substr(0, end)), rest);
}
}  // namespace

// "r, <AX,<1,2>>" gives the parameter r with the values AX and 1,2. Nothing is returned for a
// malformed operand, which differs from a result without values.
std::optional<RepeatValues> each_values(std::string_view operand)
{
    const auto p = parameter_and_rest(operand);
    if (!p || p->second.empty() || p->second[0] != '<') return std::nullopt;
    std::string_view after;
    const std::string_view list = bracketed_argument(p->second, after);
    RepeatValues r{p->first, {}};
    if (trim_view(list).empty()) return r;  // an empty list repeats nothing
    for (std::string_view item : list_items(list)) {
        // <a,b> in the list is one value with its comma.
        if (item.size() >= 2 && item.front() == '<' && item.back() == '>') item = item.substr(1, item.size() - 2);
        r.values.emplace_back(item);
    }
    return r;
}

// The brackets are optional: "c, <abc>" and "c, abc" both give a, b and c. Without them, blanks
// inside the rest are values too.
std::optional<RepeatValues> char_values(std::string_view operand)
{
    const auto p = parameter_and_rest(operand);
    if (!p) return std::nullopt;
    std::string_view chars = p->second;
    if (!chars.empty() && chars[0] == '<') {
        std::string_view after;
        chars = bracketed_argument(chars, after);
    }
    RepeatValues r{p->first, {}};
    for (char c : chars) r.values.emplace_back(1, c);
    return r;
}

