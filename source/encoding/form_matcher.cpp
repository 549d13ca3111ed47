// One test per operand kind, and the first form of a family's list that the operands fit.
#include "encoding/form_matcher.h"

#include <array>
#include <utility>

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"

namespace {

using OK = OperandKind;

// Registers by name and the literal operands: a test of the text alone, which touches no flag.
bool read_from_text(OperandKind k)
{
    return k == OK::kNone || k == OK::kRb || k == OK::kRw || (k >= OK::kAL && k <= OK::kDS);
}

// Operands the ModR/M byte encodes.
bool is_address_kind(OperandKind k)
{
    return k == OK::kEb || k == OK::kEw || k == OK::kEd || (k >= OK::kM && k <= OK::kMd);
}

// A variable at a direct address, which the form carries after its opcode (MOV AL,xb).
bool is_direct_kind(OperandKind k)
{
    return k == OK::kXb || k == OK::kXw;
}

bool is_value_kind(OperandKind k)
{
    return k == OK::kIb || k == OK::kIw || k == OK::kOne || is_direct_kind(k);
}

// A simple variable whose name is not declared of the other size.
bool fits_direct(EncodingContext& st, const std::string& text, int16_t other_size)
{
    return is_simple_variable(st, text) && get_symbol_size(st, text) != other_size;
}

// A segment is known only when the program is loaded: its value is a word the loader
// relocates, never a byte, however small the paragraph number is at build time. Beside a word
// operand the byte is sign-extended (83 /n), so it must lie in -128..127.
bool fits_immediate_byte(EncodingContext& st, const std::string& text, OperandKind beside)
{
    if (refers_to_segment_name(st, text)) return false;
    return beside == OK::kEw ? is_signed_byte(st, text) : is_immediate_byte(st, text);
}

// The kinds that read the text alone go first: they rule out most forms before anything is
// evaluated. The evaluating tests never raise the flag that an evaluation failed, only clear
// it, and it is clear when a form is chosen but after LEA's offset, where MOV r16,n meets text
// tests alone before its form: their order changes nothing.
bool operands_fit(EncodingContext& st, OperandKinds k, const FormOperands& ops)
{
    if (read_from_text(k.second) && !read_from_text(k.first))
        return operand_fits(st, k.second, ops.second, k.first) && operand_fits(st, k.first, ops.first, k.second);
    return operand_fits(st, k.first, ops.first, k.second) && operand_fits(st, k.second, ops.second, k.first);
}

const OpcodeEntry* entry_among(const EncodingTables& t, const std::vector<int>& rows, OperandKinds kinds)
{
    for (int i : rows)
        if (t.opcode_table[i].operands == kinds) return &t.opcode_table[i];
    return nullptr;
}

// The parts follow from the kinds: an e or m operand is the ModR/M operand, and the register
// beside it goes in the reg field of a /r form. A ModR/M form without one (MOV DS,rw) encodes
// its register there; a 9r form adds its register's code to the opcode.
FormMatch match_of(const OpcodeEntry& e, const FormOperands& ops)
{
    FormMatch m{e.operands};
    const std::array<std::pair<OperandKind, const std::string*>, 2> operands = {
        {{e.operands.first, &ops.first}, {e.operands.second, &ops.second}}};
    for (const auto& [kind, text] : operands) {
        if (is_address_kind(kind)) m.ea = text;
        if (is_address_kind(kind) || is_direct_kind(kind)) m.memory = text;
        if (is_value_kind(kind)) {
            m.value = text;
            m.value_kind = kind;
        }
    }
    for (const auto& [kind, text] : operands) {
        if (kind != OK::kRb && kind != OK::kRw) continue;
        if (e.modrm != ModRMField::kNone && !m.ea) m.ea = text;
        else if (e.modrm == ModRMField::kRegister) m.reg_field = text;
        if (e.reg_in_opcode == RegInOpcode::kLowDigit) {
            m.value = text;
            m.value_kind = kind;
        }
    }
    return m;
}

const std::string& text_of(const std::string* operand)
{
    static const std::string kNone;
    return operand ? *operand : kNone;
}

}  // namespace

bool operand_fits(EncodingContext& st, OperandKind kind, const std::string& text, OperandKind beside)
{
    switch (kind) {
    case OK::kNone: return true;
    case OK::kRb: return reg8_index(text) >= 0;
    case OK::kRw: return reg16_index(text) >= 0;
    case OK::kEb: return get_EA_row_byte(st, text) >= 0;
    case OK::kEw: return get_EA_row_word(st, text) >= 0;
    case OK::kMw: return is_word_memory(st, text);
    case OK::kIb: return fits_immediate_byte(st, text, beside);
    case OK::kIw: return is_immediate_word(st, text);
    case OK::kXb: return fits_direct(st, text, 2);
    case OK::kXw: return fits_direct(st, text, 1);
    // The by-one form of a shift: its family repeats it for a count, so any immediate byte fits.
    case OK::kOne: return is_immediate_byte(st, text);
    case OK::kAL:
    case OK::kAX:
    case OK::kCL:
    case OK::kDX:
    case OK::kES:
    case OK::kCS:
    case OK::kSS:
    case OK::kDS: return equals_ignore_case(text, kOperandKindNames[size_t(kind)]);
    default: return false;  // no family chooses among forms of the other kinds
    }
}

std::optional<FormMatch> match_form(EncodingContext& st, std::string_view mnemonic, const FormOperands& ops,
                                    std::span<const OperandKinds> candidates)
{
    const EncodingTables& t = *st.tables;
    const auto rows = t.rows_by_mnemonic.find(mnemonic);
    if (rows == t.rows_by_mnemonic.end()) return std::nullopt;
    for (const OperandKinds& kinds : candidates) {
        if (!operands_fit(st, kinds, ops)) continue;
        if (const OpcodeEntry* e = entry_among(t, rows->second, kinds)) return match_of(*e, ops);
    }
    return std::nullopt;
}

void encode_match(EncodingContext& st, std::string_view mnemonic, const FormMatch& m, const FormOperands& ops,
                  int16_t value)
{
    if (m.memory) emit_segment_override(st, *m.memory);
    compile_by_table(st, mnemonic, m.kinds, ops.first, ops.second, value, text_of(m.ea), text_of(m.reg_field));
}
