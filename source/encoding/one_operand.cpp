// One-operand groups: NEG NOT MUL DIV IMUL IDIV, and INC DEC.
#include "encoding/arithmetic.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/instruction_operands.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"

namespace {

// A memory operand without a size counts as a byte here, since the byte test comes first.
void encode_one_operand(EncodingContext& st, const std::string& M, OperandKind kind, const std::string& o)
{
    const bool has_EA = kind != OperandKind::kRw;
    if (has_EA) emit_segment_override(st, o);
    compile_by_table(st, M, {kind}, o, "", 0, has_EA ? o : "", "");
}

}  // namespace

void compile_NEG_NOT_MUL_DIV(EncodingContext& st, const std::string& line)
{
    const std::string M = first_word_upper(line);
    const std::string rest = text_after_first_word(line);
    const std::string o = trim(rest);
    if (get_EA_row_byte(st, o) >= 0) return encode_one_operand(st, M, OperandKind::kEb, o);
    if (get_EA_row_word(st, o) >= 0) return encode_one_operand(st, M, OperandKind::kEw, o);
    report_wrong_parameters(st, M, rest);
    addErr(st, st.current_line, cMT(st, "Should be register or memory location."));
}

void compile_INC_DEC(EncodingContext& st, const std::string& line)
{
    const std::string M = first_word_upper(line);
    const std::string rest = text_after_first_word(line);
    const std::string o = trim(rest);
    if (get_EA_row_byte(st, o) >= 0) return encode_one_operand(st, M, OperandKind::kEb, o);
    if (reg16_index(o) >= 0) return encode_one_operand(st, M, OperandKind::kRw, o);
    if (get_EA_row_word(st, o) >= 0) return encode_one_operand(st, M, OperandKind::kEw, o);
    report_wrong_parameters(st, M, rest);
}
