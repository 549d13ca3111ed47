// Shifts and rotates. The 8086 shifts by 1 or by CL only, so a count n becomes n single shifts.
#include <optional>

#include "encoding/arithmetic.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/instruction_operands.h"
#include "encoding/operand_text.h"
#include "encoding/table_engine.h"

namespace {

struct ShiftForm {
    OperandKinds kinds;
    int count = 0;
};

std::optional<ShiftForm> choose_SHIFT_form(EncodingContext& st, const std::string& a, const std::string& b)
{
    if (to_upper(b) == "CL") {
        if (get_EA_row_byte(st, a) >= 0) return ShiftForm{form_kinds("eb,CL"), 1};
        if (get_EA_row_word(st, a) >= 0) return ShiftForm{form_kinds("ew,CL"), 1};
    }
    if (!is_immediate_byte(st, b)) return std::nullopt;
    if (get_EA_row_byte(st, a) >= 0) return ShiftForm{form_kinds("eb,1"), immediate_value(st, b)};
    if (get_EA_row_word(st, a) >= 0) return ShiftForm{form_kinds("ew,1"), immediate_value(st, b)};
    return std::nullopt;
}

}  // namespace

void compile_SHIFT(EncodingContext& st, const std::string& line, const std::string& M)
{
    const TwoOperands ops = split_two_operands(st, line, M);
    if (ops.a == kLF || ops.b == kLF) addErr(st, st.current_line, "not enough operands for " + M);
    const std::optional<ShiftForm> form = choose_SHIFT_form(st, ops.a, ops.b);
    if (!form) {
        report_wrong_parameters(st, M, ops.rest);
        if (to_upper(ops.b) != "CL" && !is_immediate_byte(st, ops.b))
            addErr(st, st.current_line, cMT(st, "Only immediate byte or CL can be used as second parameter!"));
        return;
    }
    for (int i = 0; i < form->count; ++i) {
        emit_segment_override(st, ops.a);
        compile_by_table(st, M, form->kinds, ops.a, ops.b, 0, ops.a, "");
    }
}
