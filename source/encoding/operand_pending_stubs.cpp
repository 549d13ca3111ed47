// Placeholders until the operand helpers land.
#include "driver/asm_state.h"
#include "encoding/operand_text.h"

#include <algorithm>
#include <cctype>

// Cuts blanks only; tabs at either end stay. Text of nothing but blanks gives "".
std::string trim(const std::string& text)
{
    auto b = text.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}
std::string to_upper(const std::string& text)
{
    std::string r = text;
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
    for (auto& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
std::string tabs_to_blanks(const std::string& text)
{
    std::string r = text;
    std::replace(r.begin(), r.end(), '\t', ' ');
    return trim(r);
}
// Gives word n, counted from 0, or kLF when there is none. A run of separators ends one word only:
// with " ," as separators, word 1 of "MOV AX, BX" is "AX" and word 2 is "BX". After a trailing
// separator comes one last empty word, so word 1 of "A," is "" and word 2 is kLF.
std::string get_word_quoted(const std::string& text, int n, const std::string& separators)
{
    int count = 0;
    std::string word;
    char quote = 0;
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return n == 0 ? "" : kLF;
    bool in_sep = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        // Inside quotes a separator is an ordinary character, and the quotes stay in the word. An
        // unclosed quote runs to the end of the text.
        if (quote) { word += c; if (c == quote) quote = 0; continue; }
        if (separators.find(c) != std::string::npos || c == '\r' || c == '\n') {
            if (!in_sep) { if (count == n) return word; ++count; word.clear(); in_sep = true; }
            continue;
        }
        in_sep = false;
        if (c == '"' || c == '\'') quote = c;
        word += c;
    }
    return count == n ? word : kLF;
}
// With reuse the text and separator are not read: the index picks from the pieces of the last call
// without it.
std::string split_word(AsmState& st, const std::string& text, int index, const std::string& separator, bool reuse)
{
    if (!reuse) {
        // The min turns npos into the text's length, so blank text gives "" where substr would
        // throw.
        std::string t = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
        std::string dbl = separator + separator;
        // Searching again from the start shrinks longer runs too: "a,,,b" becomes "a,,b", then
        // "a,b".
        for (size_t p; (p = t.find(dbl)) != std::string::npos;) t.erase(p, separator.size());
        st.split_word_cache.clear();
        size_t start = 0, p;
        while ((p = t.find(separator, start)) != std::string::npos) { st.split_word_cache.push_back(t.substr(start, p - start)); start = p + separator.size(); }
        st.split_word_cache.push_back(t.substr(start));
    }
    if (index < 0 || size_t(index) >= st.split_word_cache.size()) return kLF;
    return st.split_word_cache[size_t(index)];
}
std::string strip_segment_override(const std::string& text)
{
    // The upper-cased copy serves the comparison only; the result is cut from the text itself and
    // keeps its case. Without an override the text comes back untrimmed.
    std::string u = to_upper(trim(text));
    if (u.size() >= 3 && u[2] == ':' && (u.rfind("CS", 0) == 0 || u.rfind("DS", 0) == 0 || u.rfind("ES", 0) == 0 || u.rfind("SS", 0) == 0))
        return trim(trim(text).substr(3));
    return text;
}
std::string strip_size_prefix(const std::string& text) { return text; }
bool emit_segment_override(AsmState& st, const std::string& text)
{
    std::string t;
    // Blanks are dropped so that "ES : [DI]" is recognised as well.
    for (char c : text) if (c != ' ') t += c;
    t = to_upper(t);
    uint8_t b = 0;
    if (t.rfind("ES:", 0) == 0) b = 0x26;
    else if (t.rfind("CS:", 0) == 0) b = 0x2E;
    else if (t.rfind("SS:", 0) == 0) b = 0x36;
    // 0 stands for no prefix; DS: ends here too, with nothing emitted.
    if (!b) return false;
    emit_byte(st, b);
    st.location_counter += 1;
    return true;
}
