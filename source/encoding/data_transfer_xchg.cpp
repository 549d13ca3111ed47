// XCHG: the one-byte accumulator form first, then register with register or memory.
#include <optional>

#include "encoding/data_transfer.h"
#include "encoding/data_transfer_operands.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/form_matcher.h"
#include "encoding/mismatch.h"
#include "encoding/registers.h"

namespace {

constexpr OperandKinds kXchgForms[] = {
    form_kinds("AX,rw"), form_kinds("rw,AX"), form_kinds("rb,eb"),
    form_kinds("eb,rb"), form_kinds("rw,ew"), form_kinds("ew,rw"),
};

}  // namespace

void compile_XCHG(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_transfer_operands(st, line, "XCHG");
    if (operand_missing(ops)) addErr(st, st.current_line, cMT(st, "not enough operands for XCHG"));

    const FormOperands operands{ops.a, ops.b};
    if (const std::optional<FormMatch> m = match_form(st, "XCHG", operands, kXchgForms)) {
        // The accumulator form adds the other register's code to its opcode.
        encode_match(st, "XCHG", *m, operands, m->value ? int16_t(reg16_index(*m->value)) : int16_t(0));
        return;
    }
    refuse_line(st, cMT(st, "Wrong parameters:") + " XCHG " + ops.rest);
    explain_operand_mismatch(st, ops.a, ops.b);
}
