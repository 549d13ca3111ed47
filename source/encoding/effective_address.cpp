// Addressing patterns of register-or-memory operands and their ModR/M and displacement bytes.
#include "encoding/effective_address.h"

#include "driver/asm_state.h"
#include "encoding/encoding_tables.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "numbers/expression.h"
#include "numbers/literals.h"

namespace {

bool fits_signed_byte(int16_t d) { return d >= -128 && d <= 127; }

// The text the displacement is computed from: size prefix and segment override removed,
// so only the address expression reaches the evaluator.
std::string address_text(const std::string& operand)
{
    return strip_segment_override(strip_size_prefix(trim(operand)));
}

// Which of the base and index registers the operand names, tried in the order that decides
// the pattern: the first combination that holds wins, even one the 8086 lacks.
const char* base_index_pattern(const std::string& operand)
{
    const bool bx = find_word(operand, "BX") > 0;
    const bool si = find_word(operand, "SI") > 0;
    const bool di = find_word(operand, "DI") > 0;
    const bool bp = find_word(operand, "BP") > 0;
    if (bx && si) return "[BX + SI]";
    if (bx && di) return "[BX + DI]";
    if (bp && si) return "[BP + SI]";
    if (bp && di) return "[BP + DI]";
    if (si) return "[SI]";
    if (di) return "[DI]";
    if (bx) return "[BX]";
    if (bp) return "[BP]";
    return "";
}

std::string with_displacement(const std::string& base, int16_t d)
{
    if (base.empty()) return "";
    if (d == 0) return base == "[BP]" ? "[BP] + d8" : base;  // [BP] alone would mean a direct address
    return base + (fits_signed_byte(d) ? " + d8" : " + d16");
}

int row_in(const std::array<std::string, 32>& patterns, const std::string& p)
{
    if (p.empty()) return -1;
    for (int r = 0; r < 32; ++r)
        if (patterns[r] == p) return r;
    return -1;
}

// get_EA_row_word and get_EA_row_byte differ only in which size they accept and which they refuse.
struct SizeRules {
    bool (*own_prefix)(const std::string&);
    bool (*other_prefix)(const std::string&);
    int16_t own_size;
    int16_t other_size;
    const std::array<std::string, 32>& patterns;
};

// The pattern of a trimmed operand the variable test has just refused.
std::string pattern_of_non_variable(AsmState& st, const std::string& o)
{
    if (reg16_index(o) >= 0) return "ew=" + to_upper(o);
    if (reg8_index(o) >= 0) return "eb=" + to_upper(o);
    const int16_t d = evalExpr(st, address_text(o));
    if (std::to_string(d) == o) return "";
    const std::string p = with_displacement(base_index_pattern(o), d);
    st.eval_failed = false;
    return p;
}

int EA_row(AsmState& st, const std::string& operand, const SizeRules& rules)
{
    const std::string s = strip_segment_override(trim(operand));
    if (rules.other_prefix(s)) return -1;
    if (is_simple_variable(st, s)) {
        if (rules.own_prefix(s)) return 6;
        const int16_t size = get_symbol_size(st, s);
        return size == rules.own_size || size == 0 ? 6 : -1;
    }
    st.last_variable_size = 0;
    st.unknown_word_found = false;
    const std::string p = pattern_of_non_variable(st, s);
    if (st.unknown_word_found) return -1;
    if (st.last_variable_size == rules.other_size && !rules.own_prefix(s)) return -1;
    return row_in(rules.patterns, p);
}

}  // namespace

std::string get_EA_pattern(AsmState& st, const std::string& operand)
{
    // A register is never a simple variable, and testing one changes no result flag, so the
    // variable test may come first.
    const std::string o = trim(operand);
    if (is_simple_variable(st, o)) return o;
    return pattern_of_non_variable(st, o);
}

int get_EA_row_word(AsmState& st, const std::string& operand)
{
    const EncodingTables& t = load_encoding_tables();
    return EA_row(st, operand, SizeRules{has_WORD_prefix, has_BYTE_prefix, 2, 1, t.ea_word_patterns});
}

int get_EA_row_byte(AsmState& st, const std::string& operand)
{
    const EncodingTables& t = load_encoding_tables();
    return EA_row(st, operand, SizeRules{has_BYTE_prefix, has_WORD_prefix, 1, 2, t.ea_byte_patterns});
}

bool is_word_memory(AsmState& st, const std::string& operand)
{
    const std::string o = trim(operand);
    return reg8_index(o) < 0 && reg16_index(o) < 0 && get_EA_row_word(st, o) >= 0;
}

std::vector<uint8_t> make_EA_bytes(AsmState& st, const std::string& reg, const std::string& operand)
{
    const std::string o = trim(operand);
    if (is_simple_variable(st, o)) {
        const int16_t offset = get_var_offset(st, o, true);
        return {getTableEA_byte(reg, "d16 (simple var)"), get_low_byte(offset), get_high_byte(offset)};
    }
    if (reg16_index(o) >= 0) return {getTableEA_byte(reg, "ew=" + to_upper(o))};
    if (reg8_index(o) >= 0) return {getTableEA_byte(reg, "eb=" + to_upper(o))};

    const std::string p = pattern_of_non_variable(st, o);
    std::vector<uint8_t> bytes{getTableEA_byte(reg, p)};
    const int16_t d = evalExpr(st, address_text(o));
    if (d != 0 || p == "[BP] + d8") {
        if (fits_signed_byte(d)) {
            bytes.push_back(to_unsigned_byte(st, d));
        } else {
            bytes.push_back(get_low_byte(d));
            bytes.push_back(get_high_byte(d));
        }
    }
    return bytes;
}
