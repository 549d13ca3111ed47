// XCHG: the one-byte accumulator form first, then register with register or memory.
#include <array>

#include "encoding/data_transfer.h"
#include "encoding/data_transfer_operands.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/mismatch.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"

namespace {

// A register operand paired with a register-or-memory operand of its size.
struct XchgForm {
    OperandKinds form;
    bool reg_is_a;  // which operand is the register of the reg field
    int (*reg_index)(std::string_view);
    bool word;
};

constexpr std::array<XchgForm, 4> kXchgForms = {{
    {form_kinds("rb,eb"), true, reg8_index, false},
    {form_kinds("eb,rb"), false, reg8_index, false},
    {form_kinds("rw,ew"), true, reg16_index, true},
    {form_kinds("ew,rw"), false, reg16_index, true},
}};

bool fits(EncodingContext& st, const XchgForm& f, const std::string& reg, const std::string& ea)
{
    if (f.reg_index(reg) == -1) return false;
    return (f.word ? get_EA_row_word(st, ea) : get_EA_row_byte(st, ea)) != -1;
}

}  // namespace

void compile_XCHG(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_transfer_operands(st, line, "XCHG");
    if (operand_missing(ops)) addErr(st, st.current_line, cMT(st, "not enough operands for XCHG"));

    if (to_upper(ops.a) == "AX" && reg16_index(ops.b) != -1) {
        compile_by_table(st, "XCHG", form_kinds("AX,rw"), ops.a, ops.b, int16_t(reg16_index(ops.b)), "", "");
        return;
    }
    if (to_upper(ops.b) == "AX" && reg16_index(ops.a) != -1) {
        compile_by_table(st, "XCHG", form_kinds("rw,AX"), ops.a, ops.b, int16_t(reg16_index(ops.a)), "", "");
        return;
    }
    for (const auto& f : kXchgForms) {
        const std::string& reg = f.reg_is_a ? ops.a : ops.b;
        const std::string& ea = f.reg_is_a ? ops.b : ops.a;
        if (fits(st, f, reg, ea)) {
            emit_segment_override(st, ea);
            compile_by_table(st, "XCHG", f.form, ops.a, ops.b, 0, ea, reg);
            return;
        }
    }
    refuse_line(st, cMT(st, "Wrong parameters:") + " XCHG " + ops.rest);
    explain_operand_mismatch(st, ops.a, ops.b);
}
