#pragma once
// Encoders of MOV, LEA, XCHG, PUSH, POP, IN and OUT. Each receives the whole line; on a
// wrong operand it reports, lowers compiling and emits nothing.
#include <string>

struct EncodingContext;

void compile_MOV(EncodingContext& st, const std::string& line);
void compile_LEA(EncodingContext& st, const std::string& line);
void compile_XCHG(EncodingContext& st, const std::string& line);
void compile_PUSH(EncodingContext& st, const std::string& line);
void compile_POP(EncodingContext& st, const std::string& line);
void compile_IN(EncodingContext& st, const std::string& line);
void compile_OUT(EncodingContext& st, const std::string& line);
