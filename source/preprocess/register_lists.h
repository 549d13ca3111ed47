#pragma once
// TASM's register lists: PUSH AX BX CX and POP CX BX AX are one PUSH or POP per register, in the
// order written.
#include <string>
#include <string_view>
#include <vector>

// For a PUSH or POP line (first word `first`) with two or more registers between blanks, the
// lines of single instructions go to `lines` and the answer is true.
bool split_register_list(std::string_view line, std::string_view first, std::vector<std::string>& lines);
