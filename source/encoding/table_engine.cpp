// Produces an instruction's bytes from its opcode-table entry, and the relocation entry
// that an EXE needs when an operand names a segment.
#include "encoding/table_engine.h"

#include <cstdio>

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "numbers/literals.h"

namespace {

void append_immediate(std::vector<uint8_t>& bytes, Trailing kind, int16_t value)
{
    if (kind == Trailing::kIb) {
        bytes.push_back(to_unsigned_byte(value));
    } else if (kind == Trailing::kIw) {
        bytes.push_back(get_low_byte(value));
        bytes.push_back(get_high_byte(value));
    }
}

// The register code an entry adds to its opcode: the register operand's, or the value's for 9r.
int opcode_register(const OpcodeEntry& e, const std::string& reg_operand, int16_t value)
{
    const std::string_view reg = trim_view(reg_operand);
    switch (e.reg_in_opcode) {
    case RegInOpcode::kByteRegister: return reg8_index(reg);
    case RegInOpcode::kWordRegister: return reg16_index(reg);
    case RegInOpcode::kLowDigit: return value & 7;
    case RegInOpcode::kNone: break;
    }
    return -1;
}

// The reg-field text of a /0../7 entry, as the effective-address encoder reads it.
const std::string& digit_text(uint8_t digit)
{
    static const std::string kDigits[8] = {"0", "1", "2", "3", "4", "5", "6", "7"};
    return kDigits[digit & 7];
}

void emit_and_advance(EncodingContext& st, const std::vector<uint8_t>& bytes)
{
    st.location_counter += static_cast<int32_t>(bytes.size());
    emit_bytes(st, bytes.data(), bytes.size());
}

const OpcodeEntry* found_form(EncodingContext& st, std::string_view mnemonic, OperandKinds kinds)
{
    const OpcodeEntry* e = form_of(st, mnemonic, kinds);
    if (!e) addErr(st, st.current_line, "Not found in table: " + std::string(mnemonic) + " " + kinds_text(kinds));
    return e;
}

std::string hex_text(int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
    return buf;
}

}  // namespace

const OpcodeEntry* form_of(const EncodingContext& st, std::string_view mnemonic, OperandKinds kinds)
{
    return find_form(*st.tables, mnemonic, kinds);
}

void compile_by_table(EncodingContext& st, std::string_view mnemonic, OperandKinds kinds,
                      const std::string& reg_operand, const std::string& relocation_text, int16_t value,
                      const std::string& ea_operand, const std::string& reg_field)
{
    const OpcodeEntry* e = found_form(st, mnemonic, kinds);
    if (!e) return;
    std::vector<uint8_t>& bytes = st.instruction_bytes;
    bytes.assign(e->opcode.begin(), e->opcode.begin() + e->opcode_size);
    if (const int code = opcode_register(*e, reg_operand, value); code >= 0)
        bytes[0] = static_cast<uint8_t>(bytes[0] + code);
    if (e->modrm == ModRMField::kRegister) append_EA_bytes(st, reg_field, ea_operand, bytes);
    if (e->modrm == ModRMField::kDigit) append_EA_bytes(st, digit_text(e->digit), ea_operand, bytes);
    append_immediate(bytes, e->trailing, value);
    emit_and_advance(st, bytes);
    // The loader adds the program's segment to the last two bytes; only an immediate word may
    // take it, anything else there is opcode or ModR/M and would be corrupted.
    if (e->trailing == Trailing::kIw && refers_to_segment_name(st, relocation_text)) add_relocation(st);
}

void emit_form(EncodingContext& st, std::string_view mnemonic, OperandKinds kinds,
               std::initializer_list<uint8_t> trailing)
{
    const OpcodeEntry* e = found_form(st, mnemonic, kinds);
    if (!e) return;
    std::vector<uint8_t>& bytes = st.instruction_bytes;
    bytes.assign(e->opcode.begin(), e->opcode.begin() + e->opcode_size);
    bytes.insert(bytes.end(), trailing);
    emit_and_advance(st, bytes);
}

bool refers_to_segment_name(const EncodingContext& st, const std::string& text)
{
    if (st.segment_names.empty()) return false;
    bool found = false;
    for_each_word_quoted(text, kSeparators, [&](std::string_view word) {
        for (const std::string& name : st.segment_names)
            if (!word.empty() && equals_ignore_case(name, word)) found = true;
        return !found;
    });
    return found;
}

void add_relocation(EncodingContext& st)
{
    // The word holds a segment value, which may change while the line's names keep their offsets.
    ++st.layout_reads;
    st.relocation_table.push_back(hex_text(st.location_counter - st.segment_start - 2) + " " +
                                  hex_text(st.segment_start));
}
