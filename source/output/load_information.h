#pragma once
// Load-information directives (#LOAD_SEGMENT=...#, register values) of a BIN image.
#include <cstdint>
#include <string>

struct AsmState;

void reset_binf(AsmState& st);
void PROCESS_BINF_DIRECTIVE(AsmState& st, const std::string& directive, int32_t line);
