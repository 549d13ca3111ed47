#pragma once
// Where each EQU name stands in lst_EQU, so that a line is matched against its own words
// instead of against every definition: the cost of a line no longer grows with their number.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "encoding/name_hash.h"

struct EquIndexState {
    // Entries of lst_EQU in the index; it stops before an entry without a blank, which ends
    // the substitutions, so that entry and every later one are never applied.
    size_t equ_indexed = 0;
    // Name -> the positions of its entries, ascending. Names match in any case: a word of a
    // line is looked up as written, not upper-cased first.
    std::unordered_map<std::string, std::vector<size_t>, FoldedHash, FoldedEqual> equ_positions;
};

struct AsmState;

void clear_EQU_index(AsmState& st);
// The first entry at or after `from` whose name is a whole word of the line (the words
// find_word sees), or npos.
size_t next_EQU_entry(AsmState& st, const std::string& line, size_t from);
