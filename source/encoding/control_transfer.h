#pragma once
// Conditional jumps and loops, JMP and CALL: a target becomes a short, near, indirect or
// far transfer, decided afresh in every pass from the symbol values of the previous one.
#include <string>

struct AsmState;

void compile_JCC_LOOP(AsmState& st, const std::string& line);
void compile_JMP(AsmState& st, const std::string& line);
void compile_CALL(AsmState& st, const std::string& line);
