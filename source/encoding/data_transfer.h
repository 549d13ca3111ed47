#pragma once
// Encoders of MOV, LEA, XCHG, PUSH, POP, IN and OUT. Each receives the whole line; on a
// wrong operand it reports, lowers bCOMPILING and emits nothing.
#include <string>

struct AsmState;

void compile_MOV(AsmState& st, const std::string& line);
void compile_LEA(AsmState& st, const std::string& line);
void compile_XCHG(AsmState& st, const std::string& line);
void compile_PUSH(AsmState& st, const std::string& line);
void compile_POP(AsmState& st, const std::string& line);
void compile_IN(AsmState& st, const std::string& line);
void compile_OUT(AsmState& st, const std::string& line);
