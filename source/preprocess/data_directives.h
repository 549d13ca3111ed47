#pragma once
// Data lines: DB, DW, DD and the typed forms BYTE, SBYTE, WORD, SWORD, DWORD, SDWORD, as the
// first word (no name) or the second (the first names the variable).
#include <cstdint>
#include <string_view>

#include "preprocess/line_syntax.h"

struct DataDirective {
    int16_t size = 0;  // bytes per item: 1, 2 or 4; 0 when the line defines no data
    bool named = false;
    std::string_view keyword;  // as written in the line
    explicit operator bool() const { return size != 0; }
};

// What the line defines, from its words. A size word second is data only on a line that is
// no instruction, so INC WORD PTR [BX] stays an instruction.
DataDirective data_directive(std::string_view line, const LineWords& words);

// The item list after the keyword (and the blank that follows it).
std::string_view data_items(std::string_view line, const DataDirective& d);
