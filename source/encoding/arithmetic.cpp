// Two-operand arithmetic and logic (ADC ADD AND CMP OR SBB SUB TEST XOR) and LDS/LES.
#include "encoding/arithmetic.h"

#include <optional>

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/instruction_operands.h"
#include "encoding/mismatch.h"
#include "encoding/operand_text.h"
#include "encoding/quoted_operands.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

struct AluForm {
    OperandKinds kinds;     // eb,ib
    std::string ea;         // operand of the ModR/M byte, "" for the accumulator forms
    std::string reg_field;  // register of a /r form
    int16_t value = 0;
};

// The first form whose condition holds; the order settles the size of an operand that has none.
std::optional<AluForm> choose_ALU_form(EncodingContext& st, const std::string& M, const std::string& a,
                                       const std::string& b)
{
    // A segment is known only when the program is loaded: it needs a word the loader can
    // relocate, whatever its value at build time.
    const bool byte_value_allowed = !refers_to_segment_name(st, b);
    const std::string A = to_upper(a);
    if (A == "AL" && byte_value_allowed && is_immediate_byte(st, b))
        return AluForm{form_kinds("AL,ib"), "", "", immediate_value(st, b)};
    if (A == "AX" && is_immediate_word(st, b)) return AluForm{form_kinds("AX,iw"), "", "", immediate_value(st, b)};
    if (reg8_index(a) >= 0 && get_EA_row_byte(st, b) >= 0) return AluForm{form_kinds("rb,eb"), b, a};
    if (reg16_index(a) >= 0 && get_EA_row_word(st, b) >= 0) return AluForm{form_kinds("rw,ew"), b, a};
    if (get_EA_row_byte(st, a) >= 0) {
        if (byte_value_allowed && is_immediate_byte(st, b))
            return AluForm{form_kinds("eb,ib"), a, "", immediate_value(st, b)};
        if (reg8_index(b) >= 0) return AluForm{form_kinds("eb,rb"), a, b};
    }
    if (get_EA_row_word(st, a) < 0) return std::nullopt;
    if (reg16_index(b) >= 0) return AluForm{form_kinds("ew,rw"), a, b};
    if (M != "TEST" && byte_value_allowed && is_signed_byte(st, b))
        return AluForm{form_kinds("ew,ib"), a, "", immediate_value(st, b)};
    if (is_immediate_word(st, b)) return AluForm{form_kinds("ew,iw"), a, "", immediate_value(st, b)};
    return std::nullopt;
}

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
    const std::optional<AluForm> form = choose_ALU_form(st, M, ops.a, ops.b);
    if (!form) {
        report_wrong_parameters(st, M, ops.rest);
        explain_operand_mismatch(st, ops.a, ops.b);
        return;
    }
    if (!form->ea.empty()) emit_segment_override(st, form->ea);
    compile_by_table(st, M, form->kinds, ops.a, ops.b, form->value, form->ea, form->reg_field);
}

void compile_LDS_LES(EncodingContext& st, const std::string& line, const std::string& M)
{
    TwoOperands ops = split_two_operands(st, line, M);
    if (ops.a == kLF || ops.b == kLF) report_not_enough_operands(st, M);
    ops.b = replace_quoted_chars(st, ops.b);
    if (reg16_index(ops.a) < 0 || (get_EA_row_word(st, ops.b) < 0 && get_EA_row_byte(st, ops.b) < 0)) {
        report_wrong_parameters(st, M, ops.rest);
        return;
    }
    emit_segment_override(st, ops.b);
    compile_by_table(st, M, form_kinds("rw,ed"), ops.a, ops.b, 0, ops.b, ops.a);
}
