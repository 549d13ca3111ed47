#pragma once
// The two operands of MOV, LEA and XCHG: split as for every two-operand instruction, with
// the quoted characters of the source operand turned into their values (MOV CL,'A' moves 65).
#include <string>

#include "encoding/instruction_operands.h"

struct EncodingContext;

TwoOperands split_transfer_operands(EncodingContext& st, const std::string& line, const std::string& M);
// An operand is missing (the LF marker), as in MOV AX.
bool operand_missing(const TwoOperands& ops);
