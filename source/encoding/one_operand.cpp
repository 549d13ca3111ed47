// One-operand groups: NEG NOT MUL DIV IMUL IDIV, and INC DEC.
#include <optional>

#include "encoding/arithmetic.h"
#include "encoding/encoding_context.h"
#include "encoding/form_matcher.h"
#include "encoding/instruction_operands.h"
#include "encoding/operand_text.h"

namespace {

// A memory operand without a size counts as a byte, since the byte form comes first. Only INC
// and DEC have the one-byte register form.
constexpr OperandKinds kOneOperandForms[] = {
    form_kinds("eb"),
    form_kinds("rw"),
    form_kinds("ew"),
};

// Encodes the operand's form; false when it fits none.
bool encode_one_operand(EncodingContext& st, const std::string& M, const std::string& operand)
{
    static const std::string kNoOperand;
    const FormOperands ops{operand, kNoOperand};
    const std::optional<FormMatch> form = match_form(st, M, ops, kOneOperandForms);
    if (form) encode_match(st, M, *form, ops, 0);
    return form.has_value();
}

}  // namespace

void compile_NEG_NOT_MUL_DIV(EncodingContext& st, const std::string& line)
{
    const std::string M = first_word_upper(line);
    const std::string rest = text_after_first_word(line);
    if (encode_one_operand(st, M, trim(rest))) return;
    report_wrong_parameters(st, M, rest);
    addErr(st, st.current_line, cMT(st, "Should be register or memory location."));
}

void compile_INC_DEC(EncodingContext& st, const std::string& line)
{
    const std::string M = first_word_upper(line);
    const std::string rest = text_after_first_word(line);
    if (!encode_one_operand(st, M, trim(rest))) report_wrong_parameters(st, M, rest);
}
