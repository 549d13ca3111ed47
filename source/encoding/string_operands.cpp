/*
 * Encodes string instructions written with operands by checking the operands and then emitting the
 * matching operand-free form. The kForms table gives the operand count, which operand is the DS:SI
 * side, and the byte and word rows. compile_STRING_operands splits the operands, refuses bad ones,
 * agrees on one size, and writes a segment prefix if needed before the instruction.
 */
#include "encoding/string_operands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"
#include "encoding/instruction_operands.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/table_engine.h"

namespace {

struct StringForm {
    std::string_view mnemonic;
    size_t operands;
    int source;  // the operand addressed through DS:SI (or DS:BX), -1 when none is
    std::string_view byte_row, word_row;
};

// The source index differs between the two-operand forms: MOVS writes its DS:SI operand second,
// CMPS writes it first.
constexpr std::array<StringForm, 6> kForms = {{
    {"MOVS", 2, 1, "MOVSB", "MOVSW"},
    {"CMPS", 2, 0, "CMPSB", "CMPSW"},
    {"LODS", 1, 0, "LODSB", "LODSW"},
    {"STOS", 1, -1, "STOSB", "STOSW"},
    {"SCAS", 1, -1, "SCASB", "SCASW"},
    {"XLAT", 1, 0, "XLATB", "XLATB"},
}};

const StringForm* form_of(const std::string& mnemonic)
{
    for (const StringForm& f : kForms)
        if (mnemonic == f.mnemonic) return &f;
    return nullptr;
}

// The operands between the commas, trimmed.
std::vector<std::string> operands_of(const std::string& text)
{
    // Text without a comma, even empty text, gives one entry, and a trailing comma adds an empty
    // one, so operand_error counts it as an operand.
    std::vector<std::string> operands;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        operands.push_back(trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) return operands;
        start = comma + 1;
    }
}

// 1 or 2 when the operand's size is written or its variable has one; 0 when neither tells.
int operand_size(EncodingContext& st, const std::string& operand)
{
    if (has_BYTE_prefix(operand)) return 1;
    if (has_WORD_prefix(operand)) return 2;
    const std::string address = strip_segment_override(strip_size_prefix(operand));
    const std::optional<int16_t> size = st.operand_tests.expression(st.primary_symbols, address).variable_size;
    // Variables of other sizes count as unknown here, so they neither select a form nor conflict
    // with the other operand.
    return size && (*size == 1 || *size == 2) ? *size : 0;
}

// Rows 24 to 31 are the registers.
bool is_memory(EncodingContext& st, const std::string& operand)
{
    const std::string address = strip_segment_override(strip_size_prefix(operand));
    // Taking the larger row accepts an address that either lookup recognises; a negative result
    // means neither did.
    const int row = std::max(get_EA_row_byte(st, address), get_EA_row_word(st, address));
    return row >= 0 && row < 24;
}

// The error that refuses the line, or "" when the operands can be encoded.
std::string operand_error(EncodingContext& st, const StringForm& f, const std::vector<std::string>& operands)
{
    if (operands.size() != f.operands) return "Wrong parameters:";
    for (size_t k = 0; k < operands.size(); ++k) {
        if (!is_memory(st, operands[k])) return "Wrong parameters:";
        // A source of -1 equals no operand index, so the single operand of STOS and SCAS gets the
        // ES check as well.
        const std::string segment = segment_override_of(strip_size_prefix(operands[k]));
        // The processor reads the other side at ES:DI whatever the text says.
        if (int(k) != f.source && !segment.empty() && segment != "ES")
            return "The ES:DI operand of a string instruction takes no other segment:";
    }
    return "";
}

}  // namespace

bool compile_STRING_operands(EncodingContext& st, const std::string& line)
{
    const StringForm* f = form_of(first_word_upper(line));
    if (!f) return false;
    const std::string rest = text_after_first_word(line);
    const std::vector<std::string> operands = operands_of(rest);
    // The checks all come before the first emitted byte, so a refused line leaves no stray prefix
    // in the output.
    if (const std::string e = operand_error(st, *f, operands); !e.empty()) {
        refuse_line(st, cMT(st, e) + " " + line);
        return true;
    }
    int size = 0;
    for (const std::string& operand : operands) {
        const int s = operand_size(st, operand);
        if (s && size && s != size) {
            refuse_line(st, cMT(st, "Operands do not match:") + " " + line);
            return true;
        }
        // Keeps the first size found: in "MOVS BYTE PTR [DI], [SI]" the first operand gives 1, the
        // second 0, and the result stays 1.
        size = size ? size : s;
    }
    // XLAT has the same row twice, so it needs no size and passes with 0.
    if (!size && f->byte_row != f->word_row) {
        refuse_line(st, cMT(st, "The operands do not say BYTE or WORD:") + " " + line);
        return true;
    }
    if (f->source >= 0) {
        const std::string segment = segment_override_of(strip_size_prefix(operands[size_t(f->source)]));
        // DS is what the processor uses by default, so writing it costs no prefix byte.
        if (!segment.empty() && segment != "DS") {
            // The table is indexed in the order ES, CS, SS, DS, so a CS override takes entry 1.
            emit_byte(st, st.tables->segment_overrides[sreg_index(segment)]);
            st.location_counter += 1;
        }
    }
    emit_form(st, size == 2 ? f->word_row : f->byte_row);
    return true;
}
