// MOV and LEA. The MOV forms are tried in the order of their list; the first the operands
// fit is encoded through the opcode table.
#include <optional>

#include "encoding/data_transfer.h"
#include "encoding/data_transfer_operands.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/form_matcher.h"
#include "encoding/line_fixups.h"
#include "encoding/mismatch.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/symbol_lookup.h"
#include "encoding/table_engine.h"
#include "numbers/expression.h"

namespace {

// The accumulator forms with a direct address come first, as the shortest; a register
// destination takes an immediate before a memory operand of its size.
constexpr OperandKinds kMovForms[] = {
    form_kinds("AL,xb"), form_kinds("AX,xw"), form_kinds("DS,mw"), form_kinds("DS,rw"), form_kinds("ES,mw"),
    form_kinds("ES,rw"), form_kinds("SS,mw"), form_kinds("SS,rw"), form_kinds("xb,AL"), form_kinds("xw,AX"),
    form_kinds("rb,ib"), form_kinds("rb,eb"), form_kinds("rw,iw"), form_kinds("rw,ew"), form_kinds("eb,ib"),
    form_kinds("ew,iw"), form_kinds("eb,rb"), form_kinds("ew,ES"), form_kinds("ew,CS"), form_kinds("ew,SS"),
    form_kinds("ew,DS"), form_kinds("ew,rw"),
};

// The immediate, or the address of a direct variable.
int16_t form_value(EncodingContext& st, const FormMatch& m)
{
    if (!m.value) return 0;
    if (m.value_kind == OperandKind::kXb || m.value_kind == OperandKind::kXw) return get_var_offset(st, *m.value, true);
    return evalExpr(st, *m.value);
}

void encode_mov_form(EncodingContext& st, const FormOperands& ops, const FormMatch& m)
{
    const int16_t value = form_value(st, m);
    if (m.kinds == form_kinds("rw,iw") && st.operand_tests.failed()) {
        st.operand_tests.clear_failed();
        addErr(st, st.current_line,
               cannot_evaluate_message(st, m.value ? *m.value : "", "Cannot be evaluated (value maybe too big)!"));
    }
    encode_match(st, "MOV", m, ops, value);
    // The accumulator forms with a direct variable end with its address.
    if (m.value_kind == OperandKind::kXb || m.value_kind == OperandKind::kXw)
        if (const SymbolRecord* r = variable_named(st.primary_symbols, *m.value))
            note_offset_fixup(st, *r, st.output_count - 2);
}

}  // namespace

void compile_MOV(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_transfer_operands(st, line, "MOV");
    if (operand_missing(ops)) addErr(st, st.current_line, cMT(st, "not enough operands for MOV"));

    const FormOperands operands{ops.a, ops.b};
    if (const std::optional<FormMatch> m = match_form(st, "MOV", operands, kMovForms)) {
        encode_mov_form(st, operands, *m);
        return;
    }
    refuse_line(st, cMT(st, "Wrong parameters:") + " MOV " + ops.rest);
    explain_operand_mismatch(st, ops.a, ops.b);
}

void compile_LEA(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_transfer_operands(st, line, "LEA");
    if (operand_missing(ops)) addErr(st, st.current_line, cMT(st, "not enough operands for") + " LEA");

    const bool to_reg16 = reg16_index(ops.a) != -1;
    if (refers_to_segment_name(st, ops.b)) {
        compile_MOV(st, "MOV " + ops.a + "," + ops.b);
    } else if (to_reg16 && is_simple_variable(st, ops.b)) {
        // The address of a direct operand is a constant: LEA SI,MSG is MOV SI,offset.
        compile_MOV(st, "MOV " + ops.a + "," + std::to_string(get_var_offset(st, ops.b, true)));
    } else if (to_reg16 && is_word_memory(st, ops.b)) {
        emit_segment_override(st, ops.b);
        compile_by_table(st, "LEA", form_kinds("rw,m"), ops.a, ops.b, 0, ops.b, ops.a);
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " LEA " + ops.rest);
    }
}
