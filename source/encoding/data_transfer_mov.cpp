// MOV and LEA. The MOV forms are tried in the order of the table; the first whose
// condition holds is encoded through the opcode table.
#include <array>
#include <optional>

#include "encoding/data_transfer.h"
#include "encoding/data_transfer_operands.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/line_fixups.h"
#include "encoding/mismatch.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/symbol_lookup.h"
#include "encoding/table_engine.h"

namespace {

struct MovOperands {
    EncodingContext& st;
    const TwoOperands& ops;
    // The operand is this register, in any case.
    bool a_is(std::string_view reg) const { return equals_ignore_case(ops.a, reg); }
    bool b_is(std::string_view reg) const { return equals_ignore_case(ops.b, reg); }
};

// The accumulator forms take a simple variable of any size but the other one. The flags the
// variable test writes are read only by the addressing tests, which set them first, so only
// these forms need to run it.
bool accumulator_from_variable(MovOperands& m, const char* accumulator, int16_t excluded_size)
{
    return m.a_is(accumulator) && is_simple_variable(m.st, m.ops.b) && get_symbol_size(m.st, m.ops.b) != excluded_size;
}

enum class Role { None, A, B };
enum class Value { None, OffsetOfA, OffsetOfB, EvalB };

struct MovForm {
    std::optional<OperandKinds> form;  // none: ew and the segment register B
    bool (*holds)(MovOperands&);
    Role ea;
    Role reg_field;
    Value value;
    Role override_of;
};

bool word_ea(MovOperands& m, const std::string& t)
{
    return get_EA_row_word(m.st, t) != -1;
}
bool byte_ea(MovOperands& m, const std::string& t)
{
    return get_EA_row_byte(m.st, t) != -1;
}
bool seg_from_memory(MovOperands& m, const char* sreg)
{
    return m.a_is(sreg) && is_word_memory(m.st, m.ops.b);
}
bool seg_from_reg16(MovOperands& m, const char* sreg)
{
    return m.a_is(sreg) && reg16_index(m.ops.b) != -1;
}
bool variable_of_size(MovOperands& m, const std::string& t, int16_t excluded)
{
    return is_simple_variable(m.st, t) && get_symbol_size(m.st, t) != excluded;
}
bool is_sreg_name(std::string_view text)
{
    return sreg_index(text) != -1;
}
// A segment is known only when the program is loaded: its value is a word the loader
// relocates, never a byte, however small the paragraph number is at build time.
bool byte_immediate(MovOperands& m)
{
    return is_immediate_byte(m.st, m.ops.b) && !refers_to_segment_name(m.st, m.ops.b);
}

// A register test may come before an addressing test: within a MOV line the failure flag is clear,
// and an addressing test can only clear it, so skipping one changes no flag that is read.
constexpr std::array<MovForm, 19> kMovForms = {{
    {form_kinds("AL,xb"), [](MovOperands& m) { return accumulator_from_variable(m, "AL", 2); }, Role::None, Role::None,
     Value::OffsetOfB, Role::B},
    {form_kinds("AX,xw"), [](MovOperands& m) { return accumulator_from_variable(m, "AX", 1); }, Role::None, Role::None,
     Value::OffsetOfB, Role::B},
    {form_kinds("DS,mw"), [](MovOperands& m) { return seg_from_memory(m, "DS"); }, Role::B, Role::None, Value::None,
     Role::B},
    {form_kinds("DS,rw"), [](MovOperands& m) { return seg_from_reg16(m, "DS"); }, Role::B, Role::None, Value::None,
     Role::None},
    {form_kinds("ES,mw"), [](MovOperands& m) { return seg_from_memory(m, "ES"); }, Role::B, Role::None, Value::None,
     Role::B},
    {form_kinds("ES,rw"), [](MovOperands& m) { return seg_from_reg16(m, "ES"); }, Role::B, Role::None, Value::None,
     Role::None},
    {form_kinds("SS,mw"), [](MovOperands& m) { return seg_from_memory(m, "SS"); }, Role::B, Role::None, Value::None,
     Role::B},
    {form_kinds("SS,rw"), [](MovOperands& m) { return seg_from_reg16(m, "SS"); }, Role::B, Role::None, Value::None,
     Role::None},
    {form_kinds("xb,AL"), [](MovOperands& m) { return m.b_is("AL") && variable_of_size(m, m.ops.a, 2); }, Role::None,
     Role::None, Value::OffsetOfA, Role::A},
    {form_kinds("xw,AX"), [](MovOperands& m) { return m.b_is("AX") && variable_of_size(m, m.ops.a, 1); }, Role::None,
     Role::None, Value::OffsetOfA, Role::A},
    {form_kinds("rb,ib"), [](MovOperands& m) { return reg8_index(m.ops.a) != -1 && byte_immediate(m); }, Role::None,
     Role::None, Value::EvalB, Role::None},
    {form_kinds("rb,eb"), [](MovOperands& m) { return reg8_index(m.ops.a) != -1 && byte_ea(m, m.ops.b); }, Role::B,
     Role::A, Value::None, Role::B},
    {form_kinds("rw,iw"), [](MovOperands& m) { return reg16_index(m.ops.a) != -1 && is_immediate_word(m.st, m.ops.b); },
     Role::None, Role::None, Value::EvalB, Role::None},
    {form_kinds("rw,ew"), [](MovOperands& m) { return reg16_index(m.ops.a) != -1 && word_ea(m, m.ops.b); }, Role::B,
     Role::A, Value::None, Role::B},
    {form_kinds("eb,ib"), [](MovOperands& m) { return byte_ea(m, m.ops.a) && byte_immediate(m); }, Role::A, Role::None,
     Value::EvalB, Role::A},
    {form_kinds("ew,iw"), [](MovOperands& m) { return word_ea(m, m.ops.a) && is_immediate_word(m.st, m.ops.b); },
     Role::A, Role::None, Value::EvalB, Role::A},
    {form_kinds("eb,rb"), [](MovOperands& m) { return reg8_index(m.ops.b) != -1 && byte_ea(m, m.ops.a); }, Role::A,
     Role::B, Value::None, Role::A},
    {std::nullopt, [](MovOperands& m) { return word_ea(m, m.ops.a) && is_sreg_name(m.ops.b); }, Role::A, Role::None,
     Value::None, Role::A},
    {form_kinds("ew,rw"), [](MovOperands& m) { return word_ea(m, m.ops.a) && reg16_index(m.ops.b) != -1; }, Role::A,
     Role::B, Value::None, Role::A},
}};

const std::string& pick(const TwoOperands& ops, Role role)
{
    static const std::string none;
    return role == Role::A ? ops.a : role == Role::B ? ops.b : none;
}

int16_t form_value(EncodingContext& st, const TwoOperands& ops, Value value)
{
    switch (value) {
    case Value::OffsetOfA: return get_var_offset(st, ops.a, true);
    case Value::OffsetOfB: return get_var_offset(st, ops.b, true);
    case Value::EvalB: return evalExpr(st, ops.b);
    case Value::None: break;
    }
    return 0;
}

void encode_mov_form(EncodingContext& st, const TwoOperands& ops, const MovForm& f)
{
    const OperandKinds form = f.form ? *f.form : OperandKinds{OperandKind::kEw, segment_kind(sreg_index(ops.b))};
    const int16_t value = form_value(st, ops, f.value);
    if (form == form_kinds("rw,iw") && st.operand_tests.failed()) {
        st.operand_tests.clear_failed();
        addErr(st, st.current_line, cMT(st, "Cannot be evaluated (value maybe too big)!"));
    }
    if (f.override_of != Role::None) emit_segment_override(st, pick(ops, f.override_of));
    compile_by_table(st, "MOV", form, ops.a, ops.b, value, pick(ops, f.ea), pick(ops, f.reg_field));
    // The accumulator forms end with the variable's address.
    if (f.value == Value::OffsetOfA || f.value == Value::OffsetOfB)
        if (const SymbolRecord* r =
                variable_named(st.primary_symbols, pick(ops, f.value == Value::OffsetOfA ? Role::A : Role::B)))
            note_offset_fixup(st, *r, st.output_count - 2);
}

}  // namespace

void compile_MOV(EncodingContext& st, const std::string& line)
{
    const TwoOperands ops = split_transfer_operands(st, line, "MOV");
    if (operand_missing(ops)) addErr(st, st.current_line, cMT(st, "not enough operands for MOV"));

    MovOperands m{st, ops};
    for (const auto& f : kMovForms) {
        if (f.holds(m)) {
            encode_mov_form(st, ops, f);
            return;
        }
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
