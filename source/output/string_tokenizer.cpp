#include "output/string_tokenizer.h"

#include "preprocess/diagnostics.h"
#include "preprocess/preprocess_context.h"

namespace {

bool is_delimiter(const StringTokenizer& t, char c)
{
    return c == '\r' || c == '\n' || t.delimiters.find(c) != std::string::npos;
}

void skip_delimiters(StringTokenizer& t)
{
    while (t.position < t.text.size() && is_delimiter(t, t.text[t.position])) ++t.position;
}

}  // namespace

void initTokenizer(StringTokenizer& t, const std::string& text, const std::string& delimiters)
{
    t.text = text;
    t.delimiters = delimiters;
    t.position = 0;
    skip_delimiters(t);
}

std::string nextToken(PreprocessContext& st, StringTokenizer& t)
{
    std::string result;
    int depth = 0;  // the commas of a DUP group, count DUP (1, 2), belong to its item
    while (t.position < t.text.size()) {
        char c = t.text[t.position];
        if (c == '(') ++depth;
        else if (c == ')') depth -= depth > 0;
        if (depth == 0 && is_delimiter(t, c)) {
            skip_delimiters(t);
            // After an unclosed quote the next call may start on a delimiter; the text
            // behind it still holds items.
            if (!result.empty()) return result;
            continue;
        }
        result += c;
        ++t.position;
        if (c != '\'' && c != '"') continue;
        size_t close = t.text.find(c, t.position);
        if (close == std::string::npos) {
            addErr(st, st.current_line, cMT(st, "Unterminated string:") + " " + t.text);
            return result;
        }
        result.append(t.text, t.position, close + 1 - t.position);
        t.position = close + 1;
    }
    return result;
}
