#pragma once
// #MAKE_COM#, #MAKE_EXE#, #MAKE_BIN#, #MAKE_BOOT#: the output type chosen in the source.
#include <cstdint>
#include <string>

struct AsmState;

void process_output_directive(AsmState& st, const std::string& line, int32_t i);
