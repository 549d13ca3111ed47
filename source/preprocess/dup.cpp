#include "preprocess/dup.h"

#include "encoding/operand_tests.h"
#include "numbers/expression.h"
#include "preprocess/line_clean.h"
#include "preprocess/line_syntax.h"
#include "preprocess/preprocess_context.h"

namespace {

// The items between the opening parenthesis at `open` and the ")" that closes them; quoted and
// parenthesised chunks are copied whole. Sets `close` to the position of that ")"; false with the
// error reported when the text ends first.
bool read_items(PreprocessContext& st, const std::string& text, size_t open, std::string& items, size_t& close)
{
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ')') {
            close = i;
            return true;
        }
        if (c == '"' || c == '\'' || c == '(') {
            size_t end = text.find(c == '(' ? ')' : c, i + 1);
            if (end == std::string::npos) {
                addErr(st, st.current_line, "Unterminated string/dup! in replace_DUP(): " + text);
                return false;
            }
            items += text.substr(i, end - i + 1);
            i = end;
            continue;
        }
        items += c;
    }
    addErr(st, st.current_line, "Unterminated DUP!");
    return false;
}

}  // namespace

std::string replace_DUP(PreprocessContext& st, const std::string& text)
{
    size_t p = find_nocase(text, " DUP");
    if (p == std::string::npos) return text;
    size_t comma = p == 0 ? std::string::npos : text.rfind(',', p - 1);
    size_t count_start = comma == std::string::npos ? 0 : comma + 1;
    const std::string count_text = text.substr(count_start, p - count_start + 1);
    st.operand_tests.clear_failed();
    const int count = evalExpr(st, count_text);
    // A count that names nothing known (the table is still empty here) or is too big would
    // otherwise leave the data out without a word.
    if (st.operand_tests.failed()) {
        st.operand_tests.clear_failed();
        addErr(st, st.current_line,
               "DUP " + cannot_evaluate_message(st, count_text, "Cannot be evaluated (value maybe too big)!") + " " +
                   trim(count_text));
        return "";
    }

    size_t open = text.find('(', p + 3);
    if (open == std::string::npos) {
        addErr(st, st.current_line, "DUP " + cMT(st, "syntax error!"));
        return "";
    }
    std::string items;
    size_t close = 0;
    if (!read_items(st, text, open, items, close)) return "";

    std::string result = text.substr(0, count_start);
    for (int k = 0; k < count && result.size() <= kMaxDataLine; ++k) {
        if (k) result += ',';
        result += items;
    }
    return result + text.substr(close + 1);
}

std::string expand_data_line(PreprocessContext& st, const std::string& line, const LineWords& words, int32_t i)
{
    // The keyword is the first or the second word: a name such as MYDB holds the letters too.
    const bool named = !equals_ignore_case(words.first, "DB") && !equals_ignore_case(words.first, "DW");
    const std::string_view keyword = named ? words.second : words.first;
    size_t split = size_t(keyword.data() + keyword.size() - line.data());
    if (split < line.size() && line[split] == ' ') ++split;
    std::string head = line.substr(0, split);
    std::string tail = line.substr(split);
    const bool has_dup = find_nocase(tail, " DUP") != std::string::npos;
    while (find_nocase(tail, " DUP") != std::string::npos && head.size() + tail.size() <= kMaxDataLine)
        tail = replace_DUP(st, tail);
    std::string entry = head + tail;
    if (entry.size() > kMaxDataLine)
        addErr(st, i, cMT(st, has_dup ? "DUP expansion is over 1020 chars!" : "Data line is over 1020 chars!"));
    return entry;
}
