// Conditional jumps and loops (two bytes; five for a conditional jump extended as MASM does),
// JMP (short, near, indirect, far) and CALL (near, indirect, far).
#include "encoding/control_transfer.h"

#include <optional>
#include <utility>

#include "encoding/control_transfer_far.h"
#include "encoding/control_transfer_target.h"
#include "encoding/dispatch.h"
#include "encoding/doubleword_operand.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/instruction_operands.h"
#include "encoding/line_fixups.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/symbol_lookup.h"
#include "encoding/table_engine.h"
#include "numbers/literals.h"

namespace {

// The ew form of JMP or CALL: a near transfer through a register or a memory word.
void emit_indirect(EncodingContext& st, std::string_view mnemonic, const std::string& operand,
                   const std::string& ea_operand)
{
    emit_segment_override(st, operand);
    compile_by_table(st, mnemonic, {OperandKind::kEw}, "", "", 0, ea_operand, "");
}

void emit_near_call(EncodingContext& st, int32_t t)
{
    const int16_t d = displacement_to(st, t, 3);
    emit_form(st, "CALL", {OperandKind::kCw}, {get_low_byte(d), get_high_byte(d)});
}

// A segment:offset target, or a memory operand with a segment override.
bool has_colon(const std::string& target)
{
    return target.find(':') != std::string::npos;
}

bool is_relative_target(const std::string& target)
{
    return !target.empty() && target[0] == '$';
}

enum class Distance { Any, Short, Near, Far };

// "SHORT L", "NEAR PTR L", "NEAR L", "FAR PTR L", "FAR L": the distance written before a target,
// taken off it.
Distance take_distance(std::string& target)
{
    for (const auto& [word, distance] : {std::pair<std::string_view, Distance>{"SHORT ", Distance::Short},
                                         {"NEAR PTR ", Distance::Near},
                                         {"NEAR ", Distance::Near},
                                         {"FAR PTR ", Distance::Far},
                                         {"FAR ", Distance::Far}}) {
        if (starts_with(target, word)) {
            target = trim(target.substr(word.size()));
            return distance;
        }
    }
    return Distance::Any;
}

// A label, or a label plus or minus a constant ("L+2", "L - 1"), as a jump reaches it.
struct LabelTarget {
    int32_t location = 0;
    const SymbolRecord* label = nullptr;
    int16_t addend = 0;
};

std::optional<LabelTarget> label_target(EncodingContext& st, const std::string& target)
{
    const size_t sign = target.find_first_of("+-");
    if (sign != std::string::npos && sign > 0) {
        const SymbolRecord* label = st.primary_symbols.find(trim(target.substr(0, sign)));
        const std::string constant = "0" + target.substr(sign);
        if (label && label->size == -1 && is_immediate(st, constant)) {
            const int16_t offset = get_var_offset(st, label->name, false);
            const int16_t addend = evalExpr(st, constant);
            return LabelTarget{target_location(st, int16_t(offset + addend)), label, addend};
        }
    }
    const SymbolRecord* label = st.primary_symbols.find(strip_segment_override_view(strip_size_prefix_view(target)));
    if (!label || label->size != -1) return std::nullopt;
    return LabelTarget{target_location(st, int16_t(label->offset)), label, 0};
}

void emit_near_call_to(EncodingContext& st, const LabelTarget& t)
{
    emit_near_call(st, t.location);
    note_displacement_fixup(st, *t.label, t.addend, 3, 2, FixupGuard::None, 1);
}

// A far call to a FAR procedure: from its own segment CS is already the procedure's, so
// PUSH CS and a near call push the same return address and need no relocation.
void emit_call_to_far_procedure(EncodingContext& st, const LabelTarget& t, const std::string& line)
{
    if (in_other_segment(st, *t.label)) {
        emit_far_to_label(st, "CALL", *t.label, t.addend, line);
        return;
    }
    emit_form(st, "PUSH", {OperandKind::kCS});
    emit_near_call_to(st, t);
}

// A label in any other expression ("L+BV1", "L X") is no target the processor can reach.
bool names_label(EncodingContext& st, const std::string& target)
{
    return get_symbol_size(st, target) == -1;
}

bool is_far_label(const SymbolRecord& label)
{
    return label.kind == "FAR";
}

// A near or short transfer reaches only its own segment; the line is refused otherwise.
bool refuse_other_segment(EncodingContext& st, const SymbolRecord& label, const std::string& line)
{
    if (!in_other_segment(st, label)) return false;
    refuse_line(st, cMT(st, "Label in another segment (use FAR PTR or a FAR procedure):") + " " + line);
    return true;
}

// JMP or CALL written with FAR PTR: to a label, through a far pointer in memory, or to a
// constant segment:offset.
void compile_far_transfer(EncodingContext& st, std::string_view mnemonic, const std::string& target,
                          const std::string& line)
{
    if (const auto label = label_target(st, target)) {
        emit_far_to_label(st, mnemonic, *label->label, label->addend, line);
    } else if (const auto pointer = doubleword_operand(st, target, true)) {
        emit_far_indirect(st, mnemonic, *pointer);
    } else if (!emit_far_constant(st, mnemonic, target, line)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
    }
}

// MASM 6 extends a conditional jump (70h to 7Fh; not LOOP or JCXZ) that cannot reach its target
// in every program with a memory model, TASM after JUMPS.
bool extends_jumps(const EncodingContext& st, uint8_t opcode)
{
    return opcode >= 0x70 && opcode <= 0x7F && (st.jumps_directive || st.layout.model != MemoryModel::none);
}

void report_short_out_of_range(EncodingContext& st, const std::string& line)
{
    addErr(st, st.current_line, cMT(st, "Short jump out of range!") + ": " + line);
}

void report_jump_out_of_range(EncodingContext& st, const std::string& line, const std::string& target)
{
    const std::string text = cMT(st, "Condition Jump out of range!") + ": " + line;
    // In pass 1 every label is at 0, so the distance may only look too long.
    if (get_var_offset(st, target, false) != 0) addErr(st, st.current_line, text);
    else addErr(st, st.current_line, "? " + text + " - " + cMT(st, "This may be caused by following errors!"));
}

}  // namespace

void compile_JCC_LOOP(EncodingContext& st, const std::string& line)
{
    // A missing target stays the LF marker, which no test accepts.
    std::string T = trim(text_after_first_word(line));
    if (T.empty()) T = kLF;
    const Distance distance = take_distance(T);
    if (!drop_target_colon(T) || distance == Distance::Near || distance == Distance::Far) {
        refuse_line(st, cMT(st, "Not valid label:") + " " + line);
        return;
    }
    int16_t d = 0;
    std::optional<int32_t> target;  // where the jump goes, unless written as $+n
    const auto label = label_target(st, T);
    if (label) {
        if (refuse_other_segment(st, *label->label, line)) return;
        target = label->location;
        d = displacement_to(st, label->location, 2);
    } else if (names_label(st, T)) {
        refuse_line(st, cMT(st, "Not valid label:") + " " + line);
        return;
    } else if (is_relative_target(T)) {
        // "$+n" gives the displacement itself, counted from the end of the instruction.
        const std::string R = T.substr(1);
        if (!is_immediate(st, R)) {
            refuse_line(st, cMT(st, "Undeclared label:") + " " + line);
            return;
        }
        d = evalExpr(st, R);
    } else if (!is_immediate(st, T)) {
        refuse_line(st, cMT(st, "Undeclared label:") + " " + line);
        return;
    } else {
        target = target_location(st, evalExpr(st, T));
        d = displacement_to(st, *target, 2);
    }

    const uint8_t opcode = jump_opcode_of(line, *st.tables);
    if (fits_signed_byte(d)) {
        emit_instruction(st, {opcode, to_unsigned_byte(d)});
        if (label) note_displacement_fixup(st, *label->label, label->addend, 2, 1, FixupGuard::FitsByte, 1);
        return;
    }
    if (target && distance == Distance::Any && extends_jumps(st, opcode)) {
        // The opposite condition skips the three bytes of a near JMP to the target.
        const int16_t near_d = displacement_to(st, *target, 5);
        emit_instruction(st, {uint8_t(opcode ^ 1), 3, 0xE9, get_low_byte(near_d), get_high_byte(near_d)});
        if (label) note_displacement_fixup(st, *label->label, label->addend, 5, 2, FixupGuard::ShortOutOfReach, 2);
        return;
    }
    // Two NOPs keep the size, so later labels do not move because of this error.
    emit_form(st, "NOP");
    emit_form(st, "NOP");
    report_jump_out_of_range(st, line, T);
    // While the offsets settle, a jump often looks out of reach for a few passes; the report
    // stands as long as the label stays out of reach and away from 0.
    if (label && label->addend == 0 && label->label->offset != 0)
        note_displacement_fixup(st, *label->label, 0, 2, 0, FixupGuard::OutOfReach, 1);
}

void compile_JMP(EncodingContext& st, const std::string& line)
{
    std::string T = trim(line.size() > 3 ? line.substr(3) : "");
    if (!drop_target_colon(T)) {
        refuse_line(st, cMT(st, "Not valid parameter for:") + " JMP " + line);
        return;
    }
    const Distance distance = take_distance(T);
    if (distance == Distance::Far) {
        compile_far_transfer(st, "JMP", T, line);
        return;
    }
    int16_t short_d = 0;
    int16_t near_d = 0;
    const auto label = label_target(st, T);
    // A FAR label of this segment is reached by a short or near jump as well.
    if (label && distance == Distance::Any && is_far_label(*label->label) && in_other_segment(st, *label->label)) {
        emit_far_to_label(st, "JMP", *label->label, label->addend, line);
        return;
    } else if (label) {
        if (refuse_other_segment(st, *label->label, line)) return;
        short_d = displacement_to(st, label->location, 2);
        near_d = displacement_to(st, label->location, 3);
    } else if (distance == Distance::Any && has_colon(T) && emit_far_constant(st, "JMP", T, line)) {
        return;
    } else if (names_label(st, T) || (distance == Distance::Short && !is_relative_target(T) && !is_immediate(st, T))) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
        return;
    } else if (const auto pointer = distance == Distance::Any ? doubleword_operand(st, T, false) : std::nullopt) {
        emit_far_indirect(st, "JMP", *pointer);
        return;
    } else if (get_EA_row_word(st, T) != -1) {
        emit_indirect(st, "JMP", T, T);
        return;
    } else if (has_colon(T)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
        return;
    } else if (is_relative_target(T)) {
        // The value after "$" counts from the end of the instruction in either form.
        const std::string R = T.substr(1);
        if (!is_immediate(st, R)) {
            refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
            return;
        }
        short_d = near_d = evalExpr(st, R);
    } else if (is_immediate(st, T)) {
        const int32_t t = target_location(st, evalExpr(st, T));
        short_d = displacement_to(st, t, 2);
        near_d = displacement_to(st, t, 3);
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
        return;
    }

    const bool short_form = distance == Distance::Short || (distance == Distance::Any && fits_signed_byte(short_d));
    if (distance == Distance::Short && !fits_signed_byte(short_d)) report_short_out_of_range(st, line);
    if (short_form) emit_form(st, "JMP", {OperandKind::kCb}, {uint8_t(short_d)});
    else emit_form(st, "JMP", {OperandKind::kCw}, {get_low_byte(near_d), get_high_byte(near_d)});
    // Both distances were worked out, so the fixup accounts for two reads of the location.
    if (!label) return;
    if (short_form) note_displacement_fixup(st, *label->label, label->addend, 2, 1, FixupGuard::FitsByte, 2);
    else
        note_displacement_fixup(st, *label->label, label->addend, 3, 2,
                                distance == Distance::Any ? FixupGuard::ShortOutOfReach : FixupGuard::None, 2);
}

void compile_CALL(EncodingContext& st, const std::string& line)
{
    std::string T = trim(line.size() > 4 ? line.substr(4) : "");
    if (!drop_target_colon(T)) {
        refuse_line(st, cMT(st, "Not valid parameter for:") + " CALL " + line);
        return;
    }
    const Distance distance = take_distance(T);
    if (distance == Distance::Short) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
        return;
    }
    if (distance == Distance::Far) {
        compile_far_transfer(st, "CALL", T, line);
        return;
    }
    const std::string kind = get_parameter_from_symbol_table(st, T, 3);
    // A label with a constant added ("L+2") has no kind of its own.
    const SymbolRecord* named = kind.empty() ? nullptr : record_named(st.primary_symbols, T);
    const LabelTarget offset_target = kind.empty() ? label_target(st, T).value_or(LabelTarget{}) : LabelTarget{};
    if (named && named->size == -1 && distance == Distance::Any && is_far_label(*named)) {
        emit_call_to_far_procedure(st, {target_location(st, to_signed_int(named->offset)), named, 0}, line);
    } else if (kind == "LABEL" || kind == "NEAR" || kind == "FAR") {
        if (!named) emit_near_call(st, target_location(st, 0));
        else if (!refuse_other_segment(st, *named, line))
            emit_near_call_to(st, {target_location(st, to_signed_int(named->offset)), named, 0});
    } else if (const LabelTarget& t = offset_target; t.label) {
        if (distance == Distance::Any && is_far_label(*t.label)) emit_call_to_far_procedure(st, t, line);
        else if (!refuse_other_segment(st, *t.label, line)) emit_near_call_to(st, t);
    } else if (distance == Distance::Any && has_colon(T) && emit_far_constant(st, "CALL", T, line)) {
        return;
    } else if (names_label(st, T)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
    } else if (const auto pointer = distance == Distance::Any ? doubleword_operand(st, T, false) : std::nullopt) {
        emit_far_indirect(st, "CALL", *pointer);
    } else if (get_EA_row_word(st, T) != -1) {
        emit_indirect(st, "CALL", T, strip_segment_override(T));
    } else if (has_colon(T)) {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
    } else if (is_immediate(st, T)) {
        emit_near_call(st, target_location(st, evalExpr(st, T)));
    } else {
        refuse_line(st, cMT(st, "Wrong parameters:") + " " + line);
    }
}
