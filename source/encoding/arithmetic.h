#pragma once
// Encoders of the arithmetic, logic, shift and rotate instructions and of LDS/LES.
// Each receives the whole line; on a wrong operand it reports, lowers compiling and emits nothing.
#include <string>

struct EncodingContext;

// ADC ADD AND CMP OR SBB SUB TEST XOR; M is the mnemonic upper-cased.
void compile_ALU(EncodingContext& st, const std::string& line, const std::string& M);
// LDS LES
void compile_LDS_LES(EncodingContext& st, const std::string& line, const std::string& M);
// NEG NOT MUL DIV IMUL IDIV
void compile_NEG_NOT_MUL_DIV(EncodingContext& st, const std::string& line);
// INC DEC
void compile_INC_DEC(EncodingContext& st, const std::string& line);
// SHR SHL SAR SAL ROR ROL RCR RCL; a count of n emits n single shifts.
void compile_SHIFT(EncodingContext& st, const std::string& line, const std::string& M);
