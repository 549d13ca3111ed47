// Shifts and rotates. The 8086 shifts by 1 or by CL only, so a count n becomes n single shifts.
#include <optional>

#include "encoding/arithmetic.h"
#include "encoding/encoding_context.h"
#include "encoding/form_matcher.h"
#include "encoding/instruction_operands.h"
#include "encoding/operand_text.h"

namespace {

constexpr OperandKinds kShiftForms[] = {
    form_kinds("eb,CL"),
    form_kinds("ew,CL"),
    form_kinds("eb,1"),
    form_kinds("ew,1"),
};

}  // namespace

void compile_SHIFT(EncodingContext& st, const std::string& line, const std::string& M)
{
    const TwoOperands ops = split_two_operands(st, line, M);
    if (ops.a == kLF || ops.b == kLF) addErr(st, st.current_line, "not enough operands for " + M);
    const FormOperands operands{ops.a, ops.b};
    const std::optional<FormMatch> form = match_form(st, M, operands, kShiftForms);
    if (!form) {
        report_wrong_parameters(st, M, ops.rest);
        // The second message is added only when the count itself is at fault; with a valid count
        // and a bad first operand, the general report stands alone.
        if (to_upper(ops.b) != "CL" && !is_immediate_byte(st, ops.b))
            addErr(st, st.current_line, cMT(st, "Only immediate byte or CL can be used as second parameter!"));
        return;
    }
    // A value in the match is the shift count: 3 runs the loop three times and emits three single
    // shifts, and 0 emits nothing. A match without a value is encoded once.
    const int count = form->value ? immediate_value(st, *form->value) : 1;
    for (int i = 0; i < count; ++i) encode_match(st, M, *form, operands, 0);
}
