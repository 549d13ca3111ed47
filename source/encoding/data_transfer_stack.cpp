// PUSH and POP: segment registers, 16-bit registers, word memory and (PUSH only) immediates.
#include <array>

#include "encoding/encoding_context.h"
#include "encoding/data_transfer.h"
#include "encoding/effective_address.h"
#include "encoding/fixed_form.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/operand_tests.h"
#include "numbers/literals.h"

namespace {

struct SegmentStackOp {
    const char* sreg;
    uint8_t push;
    uint8_t pop;  // 0: none (POP CS does not exist)
};

constexpr std::array<SegmentStackOp, 4> kSegmentStackOps = {{
    {"CS", 0x0E, 0x00}, {"DS", 0x1E, 0x1F}, {"ES", 0x06, 0x07}, {"SS", 0x16, 0x17},
}};

// The one-byte forms: a segment register or a 16-bit register (base + register code). 0 when none.
uint8_t register_form(const std::string& upper, bool push)
{
    for (const auto& op : kSegmentStackOps)
        if (upper == op.sreg) return push ? op.push : op.pop;
    const int r = reg16_index(upper);
    return r == -1 ? 0 : uint8_t((push ? 0x50 : 0x58) + r);
}

// FF /6 or 8F /0 with the memory operand's override in front.
void emit_memory_form(EncodingContext& st, const std::string& operand, uint8_t opcode, const char* reg_field)
{
    emit_segment_override(st, operand);
    std::vector<uint8_t> bytes = {opcode};
    const auto ea = make_EA_bytes(st, reg_field, operand);
    bytes.insert(bytes.end(), ea.begin(), ea.end());
    emit_instruction(st, bytes);
}

std::string text_from(const std::string& line, size_t start) { return start < line.size() ? line.substr(start) : ""; }

}  // namespace

void compile_PUSH(EncodingContext& st, const std::string& line)
{
    const std::string after = text_from(line, 4);
    const std::string o = trim(after);
    if (const uint8_t op = register_form(to_upper(o), true)) {
        emit_instruction(st, {op});
    } else if (is_word_memory(st, o)) {
        emit_memory_form(st, o, 0xFF, "6");
    } else if (is_immediate_byte(st, o) && fits_signed_byte(evalExpr(st, o))) {
        // The processor sign-extends the byte of 6A, so 128..255 need the word form.
        emit_instruction(st, {0x6A, to_unsigned_byte(evalExpr(st, o))});
    } else if (is_immediate_word(st, o)) {
        const int16_t v = evalExpr(st, o);
        emit_instruction(st, {0x68, get_low_byte(v), get_high_byte(v)});
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " PUSH " + after);
    }
}

void compile_POP(EncodingContext& st, const std::string& line)
{
    const std::string after = text_from(line, 3);
    const std::string o = trim(after);
    if (const uint8_t op = register_form(to_upper(o), false)) {
        emit_instruction(st, {op});
    } else if (is_word_memory(st, o)) {
        emit_memory_form(st, o, 0x8F, "0");
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " POP " + after);
    }
}
