#pragma once
// Conditional jumps and loops, JMP and CALL: a target becomes a short, near, indirect or
// far transfer, decided afresh in every pass from the symbol values of the previous one.
#include <string>

struct EncodingContext;

void compile_JCC_LOOP(EncodingContext& st, const std::string& line);
void compile_JMP(EncodingContext& st, const std::string& line);
void compile_CALL(EncodingContext& st, const std::string& line);
