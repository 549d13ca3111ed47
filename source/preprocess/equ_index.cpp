#include "preprocess/equ_index.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "driver/asm_state.h"
#include "encoding/operand_text.h"

namespace {

bool is_separator(char c)
{
    static const auto kTable = [] {
        std::array<bool, 256> table{};
        for (char s : kSeparators) table[static_cast<unsigned char>(s)] = true;
        table['\r'] = table['\n'] = true;
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}

// Calls visit(word) for the words of the text as find_word cuts them: between separators,
// outside quoted strings (a quote opens only where a word has ended).
template <typename Visit>
void for_each_word(const std::string& text, Visit visit)
{
    char quote = 0;
    size_t start = std::string::npos;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool at_end = i == text.size();
        char c = at_end ? ' ' : text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (!at_end && !is_separator(c)) {
            if (start == std::string::npos) start = i;
            continue;
        }
        if (start != std::string::npos) {
            visit(std::string_view(text).substr(start, i - start));
            start = std::string::npos;
        }
        if (c == '"' || c == '\'') quote = c;
    }
}

void index_new_entries(AsmState& st)
{
    if (st.equ_indexed > st.lst_EQU.size()) clear_EQU_index(st);
    for (; st.equ_indexed < st.lst_EQU.size(); ++st.equ_indexed) {
        const std::string& entry = st.lst_EQU[st.equ_indexed];
        size_t blank = entry.find(' ');
        if (blank == std::string::npos) return;
        if (blank != 0) st.equ_positions[entry.substr(0, blank)].push_back(st.equ_indexed);
    }
}

}  // namespace

void clear_EQU_index(AsmState& st)
{
    st.equ_indexed = 0;
    st.equ_positions.clear();
}

size_t next_EQU_entry(AsmState& st, const std::string& line, size_t from)
{
    index_new_entries(st);
    size_t best = std::string::npos;
    if (st.equ_positions.empty()) return best;
    for_each_word(line, [&](std::string_view word) {
        auto it = st.equ_positions.find(word);
        if (it == st.equ_positions.end()) return;
        auto p = std::lower_bound(it->second.begin(), it->second.end(), from);
        if (p != it->second.end()) best = std::min(best, *p);
    });
    return best;
}
