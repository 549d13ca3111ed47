#pragma once
// The listing of a compilation: every source line as written with its number, address and
// bytes (long data over continuation lines); the lines an INCLUDE or a macro call brought in
// under it, marked; errors under their line; the symbol table at the end.
#include <string>

struct AsmState;

std::string make_listing(const AsmState& st);
