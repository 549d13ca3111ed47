#pragma once
// Data lines: DB, DW, DD and the typed forms BYTE, SBYTE, WORD, SWORD, DWORD, SDWORD, as the
// first word (no name) or the second (the first names the variable).
#include <cstdint>
#include <string_view>

#include "preprocess/line_syntax.h"
#include "text/case_fold.h"

struct DataDirective {
    int16_t size = 0;  // bytes per item: 1, 2 or 4; 0 when the line defines no data
    bool named = false;
    std::string_view keyword;  // as written in the line
    explicit operator bool() const { return size != 0; }
};

// What the line defines, from its words. A size word second is data only on a line that is
// no instruction or dot directive, so INC WORD PTR [BX] stays an instruction.
DataDirective read_data_directive(std::string_view line, const LineWords& words);

// Every line is asked: the keywords' lengths (DB DW DD, BYTE...SDWORD) settle most at once.
inline bool may_be_data_keyword(std::string_view w)
{
    return w.size() == 2 ? upper_char(w[0]) == 'D' : w.size() >= 4 && w.size() <= 6;
}
inline DataDirective data_directive(std::string_view line, const LineWords& words)
{
    if (!may_be_data_keyword(words.first) && !may_be_data_keyword(words.second)) return {};
    return read_data_directive(line, words);
}
// The same for a line whose words are not read yet: only the first two are.
DataDirective data_line_directive(std::string_view line);

// The item list after the keyword (and the blank that follows it).
std::string_view data_items(std::string_view line, const DataDirective& d);
