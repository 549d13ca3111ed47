#pragma once
// Names in a line of assembly, rewritten in one reading: a name is a run of letters, digits and
// _ @ $ ?, outside quotes.
#include <cctype>
#include <string>
#include <string_view>

inline bool is_name_char(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '@' || c == '$' || c == '?';
}

// Calls rename(name, start) for each name of the text; a non-empty answer takes the name's
// place. The answers are not read again.
template <typename Rename>
void rewrite_names(std::string& text, Rename rename)
{
    std::string out;
    size_t copied = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (quote || c == '\'' || c == '"') {
            quote = quote == c ? 0 : quote ? quote : c;
            ++i;
            continue;
        }
        if (!is_name_char(c)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && is_name_char(text[end])) ++end;
        const std::string name = rename(std::string_view(text).substr(i, end - i), i);
        if (!name.empty()) {
            out.append(text, copied, i - copied).append(name);
            copied = end;
        }
        i = end;
    }
    if (copied == 0) return;
    out.append(text, copied);
    text.swap(out);
}
