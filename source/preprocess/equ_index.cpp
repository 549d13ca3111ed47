/*
 * Matches a line against the text macros by looking up its words in a hash map from name to
 * positions in lst_EQU. index_EQU_entries extends the map as the list grows, and the searches take
 * the lowest position because substitution runs in definition order. note_EQU_names hands out
 * pointers into the map, so clearing the index invalidates them.
 */
#include "preprocess/equ_index.h"

#include <algorithm>

#include "preprocess/preprocess_context.h"
#include "text/word_walk.h"

void clear_EQU_index(PreprocessContext& st)
{
    st.equ_indexed = 0;
    st.equ_positions.clear();
    st.equ_first_chars.fill(false);
}

bool index_EQU_entries(PreprocessContext& st)
{
    // A list shorter than the index means entries were removed, so indexing starts over. A list
    // refilled to the same length goes unnoticed here and needs clear_EQU_index first.
    if (st.equ_indexed > st.lst_EQU.size()) clear_EQU_index(st);
    for (; st.equ_indexed < st.lst_EQU.size(); ++st.equ_indexed) {
        const std::string& entry = st.lst_EQU[st.equ_indexed];
        size_t blank = entry.find(' ');
        if (blank == std::string::npos) break;
        if (blank == 0) continue;
        // Entries are read front to back, so each name's positions stay ascending, as the
        // lower_bound searches require.
        st.equ_positions[entry.substr(0, blank)].push_back(st.equ_indexed);
        mark_first_letter(st.equ_first_chars, entry[0]);
    }
    return !st.equ_positions.empty();
}

size_t next_EQU_entry(PreprocessContext& st, const std::string& line, size_t from)
{
    size_t best = std::string::npos;
    if (!index_EQU_entries(st)) return best;
    for_each_unquoted_word(line, [&](std::string_view word, size_t) {
        auto it = st.equ_positions.find(word);
        if (it == st.equ_positions.end()) return false;
        auto p = std::lower_bound(it->second.begin(), it->second.end(), from);
        if (p != it->second.end()) best = std::min(best, *p);
        return false;
    });
    return best;
}

void note_EQU_names(const PreprocessContext& st, std::string_view text, std::vector<const EquPositions*>& names)
{
    for_each_unquoted_word(text, [&](std::string_view word, size_t) {
        if (!st.equ_first_chars[static_cast<unsigned char>(word[0])]) return false;
        auto it = st.equ_positions.find(word);
        if (it != st.equ_positions.end() && std::find(names.begin(), names.end(), &it->second) == names.end())
            names.push_back(&it->second);
        return false;
    });
}

size_t first_EQU_entry(const std::vector<const EquPositions*>& names, size_t from, size_t& which)
{
    size_t best = std::string::npos;
    // With positions {0, 4} and {2} and from = 1, the candidates are 4 and 2: the result is 2 and
    // which becomes 1. Without a candidate, which keeps its old value.
    for (size_t n = 0; n < names.size(); ++n) {
        auto p = std::lower_bound(names[n]->begin(), names[n]->end(), from);
        if (p != names[n]->end() && *p < best) {
            best = *p;
            which = n;
        }
    }
    return best;
}
