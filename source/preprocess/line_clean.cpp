#include "preprocess/line_clean.h"

#include <cctype>

#include "encoding/operand_text.h"
#include "preprocess/equ.h"

std::string cut_comment(const std::string& line)
{
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string clean_line(AsmState& st, const std::string& line)
{
    return expand_text_macros(st, tabs_to_blanks(cut_comment(line)));
}

size_t find_nocase(const std::string& text, const std::string& what, size_t from)
{
    if (what.size() > text.size()) return std::string::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && std::toupper(static_cast<unsigned char>(text[i + k])) ==
                                      std::toupper(static_cast<unsigned char>(what[k])))
            ++k;
        if (k == what.size()) return i;
    }
    return std::string::npos;
}

bool replace_first_word(std::string& text, const std::string& word, const std::string& by)
{
    if (word.empty()) return false;
    int p = find_word(text, word);
    if (p == 0) return false;
    text.replace(size_t(p - 1), word.size(), by);
    return true;
}
