// PUSH and POP: segment registers, 16-bit registers, word memory and (PUSH only) immediates.
#include <optional>

#include "encoding/data_transfer.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

// The one-byte forms: a segment register (POP CS has no row) or a 16-bit register.
std::optional<OperandKinds> register_form(EncodingContext& st, std::string_view mnemonic, const std::string& operand)
{
    if (const int code = sreg_index(operand); code >= 0 && form_of(st, mnemonic, {segment_kind(code)}))
        return OperandKinds{segment_kind(code)};
    if (reg16_index(operand) >= 0) return OperandKinds{OperandKind::kRw};
    return std::nullopt;
}

// The mw form with the memory operand's override in front.
void emit_memory_form(EncodingContext& st, std::string_view mnemonic, const std::string& operand)
{
    emit_segment_override(st, operand);
    compile_by_table(st, mnemonic, {OperandKind::kMw}, "", "", 0, operand, "");
}

std::string text_from(const std::string& line, size_t start)
{
    return start < line.size() ? line.substr(start) : "";
}

}  // namespace

void compile_PUSH(EncodingContext& st, const std::string& line)
{
    const std::string after = text_from(line, 4);
    const std::string o = trim(after);
    if (const auto form = register_form(st, "PUSH", o)) {
        compile_by_table(st, "PUSH", *form, o, "", 0, "", "");
    } else if (is_word_memory(st, o)) {
        emit_memory_form(st, "PUSH", o);
    } else if (is_immediate_byte(st, o) && fits_signed_byte(evalExpr(st, o)) && !refers_to_segment_name(st, o)) {
        // The processor sign-extends the byte of the ib form, so 128..255 need the word form,
        // and so does a segment, which the loader relocates.
        emit_form(st, "PUSH", {OperandKind::kIb}, {to_unsigned_byte(evalExpr(st, o))});
    } else if (is_immediate_word(st, o)) {
        const int16_t v = evalExpr(st, o);
        emit_form(st, "PUSH", {OperandKind::kIw}, {get_low_byte(v), get_high_byte(v)});
        if (refers_to_segment_name(st, o)) add_relocation(st);
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " PUSH " + after);
    }
}

void compile_POP(EncodingContext& st, const std::string& line)
{
    const std::string after = text_from(line, 3);
    const std::string o = trim(after);
    if (const auto form = register_form(st, "POP", o)) {
        compile_by_table(st, "POP", *form, o, "", 0, "", "");
    } else if (is_word_memory(st, o)) {
        emit_memory_form(st, "POP", o);
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " POP " + after);
    }
}
