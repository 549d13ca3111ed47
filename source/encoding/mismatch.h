#pragma once
// Explains, as a second error line, why two operands fit no form of an instruction.
#include <string>

struct EncodingContext;

// Adds at most one error at current_line; leaves compiling as it is.
void explain_operand_mismatch(EncodingContext& st, const std::string& a, const std::string& b);
