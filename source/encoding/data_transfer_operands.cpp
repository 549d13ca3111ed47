#include "encoding/data_transfer_operands.h"

#include "encoding/operand_text.h"
#include "encoding/quoted_operands.h"
#include "numbers/literals.h"

TwoOperands split_transfer_operands(EncodingContext& st, const std::string& line, const std::string& M)
{
    TwoOperands ops = split_two_operands(st, line, M);
    if (ops.b != kLF) ops.b = replace_quoted_chars(st, ops.b);
    return ops;
}

bool operand_missing(const TwoOperands& ops)
{
    return ops.a == kLF || ops.b == kLF;
}
