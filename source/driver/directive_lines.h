#pragma once
// The MASM directive lines the passes assemble: LABEL, EVEN and ALIGN, and the symbols "=" and an
// EQU of the location define where they stand (the precompile has made both "name = expression").
#include <string>

#include "preprocess/line_syntax.h"

struct AsmState;

// False when the line is none of them.
bool assemble_directive_line(AsmState& st, const std::string& line, const LineWords& words);
