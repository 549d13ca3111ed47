// Two-operand arithmetic and logic (ADC ADD AND CMP OR SBB SUB TEST XOR) and LDS/LES.
#include "encoding/arithmetic.h"

#include <optional>

#include "encoding/doubleword_operand.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/form_matcher.h"
#include "encoding/instruction_operands.h"
#include "encoding/mismatch.h"
#include "encoding/operand_text.h"
#include "encoding/quoted_operands.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

// The order settles the size of an operand that has none. A mnemonic without a form of the
// list (TEST ew,ib) goes on to the next.
constexpr OperandKinds kAluForms[] = {
    form_kinds("AL,ib"), form_kinds("AX,iw"), form_kinds("rb,eb"), form_kinds("rw,ew"), form_kinds("eb,ib"),
    form_kinds("eb,rb"), form_kinds("ew,rw"), form_kinds("ew,ib"), form_kinds("ew,iw"),
};

void report_not_enough_operands(EncodingContext& st, const std::string& M)
{
    addErr(st, st.current_line, cMT(st, "not enough operands for") + " " + M);
}

}  // namespace

void compile_ALU(EncodingContext& st, const std::string& line, const std::string& M)
{
    TwoOperands ops = split_two_operands(st, line, M);
    if (ops.a == kLF || ops.b == kLF) {
        report_not_enough_operands(st, M);
        st.compiling = false;
        return;
    }
    ops.b = replace_quoted_chars(st, ops.b);
    const FormOperands operands{ops.a, ops.b};
    const std::optional<FormMatch> form = match_form(st, M, operands, kAluForms);
    if (!form) {
        report_wrong_parameters(st, M, ops.rest);
        explain_operand_mismatch(st, ops.a, ops.b);
        return;
    }
    encode_match(st, M, *form, operands, form->value ? immediate_value(st, *form->value) : 0);
}

void compile_LDS_LES(EncodingContext& st, const std::string& line, const std::string& M)
{
    TwoOperands ops = split_two_operands(st, line, M);
    if (ops.a == kLF || ops.b == kLF) report_not_enough_operands(st, M);
    ops.b = replace_quoted_chars(st, ops.b);
    if (reg16_index(ops.a) < 0) {
        report_wrong_parameters(st, M, ops.rest);
        return;
    }
    if (const auto pointer = doubleword_operand(st, ops.b, false)) {
        emit_doubleword_override(st, *pointer);
        compile_by_table(st, M, form_kinds("rw,ed"), ops.a, "", 0, pointer->address, ops.a);
        return;
    }
    // The pointer is read from memory: the processor has no form with a register there.
    const bool is_register = reg16_index(ops.b) >= 0 || reg8_index(ops.b) >= 0;
    if (is_register || (get_EA_row_word(st, ops.b) < 0 && get_EA_row_byte(st, ops.b) < 0)) {
        report_wrong_parameters(st, M, ops.rest);
        return;
    }
    emit_segment_override(st, ops.b);
    compile_by_table(st, M, form_kinds("rw,ed"), ops.a, ops.b, 0, ops.b, ops.a);
}
