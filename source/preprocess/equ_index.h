#pragma once
// Where each EQU name stands in lst_EQU, so that a line is matched against its own words
// instead of against every definition: the cost of a line no longer grows with their number.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/name_hash.h"

// The positions of one name's entries, ascending.
using EquPositions = std::vector<size_t>;

struct EquIndexState {
    // Entries of lst_EQU in the index; it stops before an entry without a blank, which ends
    // the substitutions, so that entry and every later one are never applied.
    size_t equ_indexed = 0;
    // Name -> the positions of its entries. Names match in any case: a word of a line is looked
    // up as written, not upper-cased first.
    std::unordered_map<std::string, EquPositions, FoldedHash, FoldedEqual> equ_positions;
    // The first letters of the names (mark_first_letter): most words of a line start with none
    // of them.
    std::array<bool, 256> equ_first_chars{};
    // Reused by the substitution of each line: the names among its words, and the line rebuilt.
    std::vector<const EquPositions*> equ_line_names;
    std::string equ_line_buffer;
};

struct PreprocessContext;

void clear_EQU_index(PreprocessContext& st);
// Brings the index up to lst_EQU; true when it holds any name.
bool index_EQU_entries(PreprocessContext& st);
// The first entry at or after `from` whose name is a whole word of the line (the words
// find_word sees), or npos.
size_t next_EQU_entry(PreprocessContext& st, const std::string& line, size_t from);
// Adds to `names` the indexed names among the words of the text, each once.
void note_EQU_names(const PreprocessContext& st, std::string_view text, std::vector<const EquPositions*>& names);
// The first entry at or after `from` of the noted names, or npos; `which` is its name's place in `names`.
size_t first_EQU_entry(const std::vector<const EquPositions*>& names, size_t from, size_t& which);
