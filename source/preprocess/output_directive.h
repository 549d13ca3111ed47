#pragma once
// #MAKE_COM#, #MAKE_EXE#, #MAKE_BIN#, #MAKE_BOOT#: the output type chosen in the source.
#include <cstdint>
#include <string>

struct PreprocessContext;

void process_output_directive(PreprocessContext& st, const std::string& line, int32_t i);
