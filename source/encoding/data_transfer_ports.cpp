// IN and OUT: the accumulator with DX or with a port number 0..255.
#include "encoding/data_transfer.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/instruction_operands.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

bool is_accumulator(const std::string& upper)
{
    return upper == "AL" || upper == "AX";
}

void refuse_port_line(EncodingContext& st, const std::string& line, const std::string& message)
{
    refuse_line(st, line + " - " + cMT(st, message));
}

// IN and OUT differ only in which operand is the accumulator and in their messages.
void encode_port_transfer(EncodingContext& st, const std::string& line, std::string_view mnemonic,
                          const std::string& acc, const std::string& port, bool accumulator_first,
                          const char* accumulator_misplaced, const char* accumulator_missing,
                          const char* accumulator_wrong)
{
    const std::string ACC = to_upper(acc);
    const std::string PORT = to_upper(port);
    const OperandKind accumulator = ACC == "AL" ? OperandKind::kAL : OperandKind::kAX;
    const auto kinds = [&](OperandKind port_kind) {
        return accumulator_first ? OperandKinds{accumulator, port_kind} : OperandKinds{port_kind, accumulator};
    };
    if (PORT == "DX" && is_accumulator(ACC)) {
        emit_form(st, mnemonic, kinds(OperandKind::kDX));
        return;
    }
    if (!is_immediate_byte(st, port)) {
        if (is_accumulator(PORT)) refuse_port_line(st, line, accumulator_misplaced);
        else if (!is_accumulator(ACC)) refuse_port_line(st, line, accumulator_missing);
        else refuse_port_line(st, line, "First operand (port) should be 0..255 or DX.");
        return;
    }
    const uint8_t n = to_unsigned_byte(evalExpr(st, port));
    if (is_accumulator(ACC)) emit_form(st, mnemonic, kinds(OperandKind::kIb), {n});
    else refuse_port_line(st, line, accumulator_wrong);
}

}  // namespace

void compile_IN(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_two_operands(st, line, "IN");
    encode_port_transfer(st, line, "IN", ops.a, ops.b, true, "Second operand cannot be AL or AX!",
                         "First operand can be AL or AX only!", "First parameter can be AL or AX only.");
}

void compile_OUT(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_two_operands(st, line, "OUT");
    encode_port_transfer(st, line, "OUT", ops.b, ops.a, false, "First operand cannot be AL or AX!",
                         "Second operand can be AL or AX only!", "Second parameter can be AL or AX only.");
}
