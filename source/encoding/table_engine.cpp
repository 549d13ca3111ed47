// Produces an instruction's bytes from its opcode-table entry, and the relocation entry
// that an EXE needs when an operand names a segment.
#include "encoding/table_engine.h"

#include <charconv>
#include <cstdio>

#include "encoding/encoding_context.h"
#include "encoding/effective_address.h"
#include "encoding/encoding_tables.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "numbers/literals.h"

namespace {

uint8_t hex_byte(const std::string& text)
{
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return static_cast<uint8_t>(value);
}

// The 9r form carries the register code as its second digit (90 to 97).
uint8_t first_opcode_byte(const OpcodeEntry& e, int16_t value)
{
    std::string text = e.first_byte;
    if (text.size() >= 2 && (text[1] == 'r' || text[1] == 'R')) text[1] = static_cast<char>('0' + (value & 7));
    return hex_byte(text);
}

void append_immediate(EncodingContext& st, std::vector<uint8_t>& bytes, std::string_view kind, int16_t value)
{
    if (kind == "ib") {
        bytes.push_back(to_unsigned_byte(value));
    } else if (kind == "iw") {
        bytes.push_back(get_low_byte(value));
        bytes.push_back(get_high_byte(value));
    }
}

std::string hex_text(int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
    return buf;
}

}  // namespace

void compile_by_table(EncodingContext& st, const std::string& key, const std::string& reg_operand,
                      const std::string& relocation_text, int16_t value,
                      const std::string& ea_operand, const std::string& reg_field)
{
    const int index = find_opcode_entry(key);
    if (index < 0) {
        addErr(st, st.current_line, "Not found in table: " + key);
        return;
    }
    const OpcodeEntry& e = load_encoding_tables().opcode_table[index];
    std::vector<uint8_t>& bytes = st.instruction_bytes;
    bytes.assign(1, first_opcode_byte(e, value));
    const std::string& kind = e.reg_in_opcode ? e.immediate_code : e.operand_code;
    if (e.reg_in_opcode) {
        const std::string_view reg = trim_view(reg_operand);
        const int code = e.operand_code == "rw" ? reg16_index(reg) : reg8_index(reg);
        if (code >= 0) bytes[0] = static_cast<uint8_t>(bytes[0] + code);
    }
    if (kind == "ib" || kind == "iw") {
        append_immediate(st, bytes, kind, value);
    } else if (kind == "/r") {
        append_EA_bytes(st, reg_field, ea_operand, bytes);
    } else if (kind.size() == 2 && kind[0] == '/') {
        append_EA_bytes(st, kind.substr(1), ea_operand, bytes);
    }
    if (!e.reg_in_opcode) append_immediate(st, bytes, e.immediate_code, value);

    st.location_counter += static_cast<int32_t>(bytes.size());
    for (uint8_t b : bytes) emit_byte(st, b);
    // The loader adds the program's segment to the last two bytes; only an immediate word may
    // take it, anything else there is opcode or ModR/M and would be corrupted.
    const std::string& last_kind = e.reg_in_opcode || e.immediate_code.empty() ? kind : e.immediate_code;
    if (last_kind == "iw" && refers_to_segment_name(st, relocation_text)) add_relocation(st);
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
    st.lst_Relocation_Table.push_back(hex_text(st.location_counter - st.segment_start - 2) + " " +
                                      hex_text(st.segment_start));
}
