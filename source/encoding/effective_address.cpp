// Addressing patterns of register-or-memory operands and their ModR/M and displacement bytes.
#include "encoding/effective_address.h"

#include <cctype>
#include <charconv>

#include "encoding/encoding_context.h"
#include "encoding/encoding_tables.h"
#include "encoding/fixed_form.h"
#include "encoding/line_fixups.h"
#include "encoding/operand_kinds.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/symbol_lookup.h"
#include "numbers/expression.h"
#include "numbers/literals.h"

namespace {

// The text the displacement is computed from: size prefix and segment override removed,
// so only the address expression reaches the evaluator.
std::string_view address_text(std::string_view operand)
{
    return strip_segment_override_view(strip_size_prefix_view(trim_view(operand)));
}

// Base/index combinations in the order that decides the pattern: the first combination that
// holds wins, even one the 8086 lacks.
enum Base { kNoBase, kBxSi, kBxDi, kBpSi, kBpDi, kSi, kDi, kBx, kBp, kBaseCount };

Base base_index_of(std::string_view operand)
{
    bool bx = false, si = false, di = false, bp = false;
    for_each_unquoted_word(operand, [&](std::string_view w, size_t) {
        bx = bx || equals_ignore_case(w, "BX");
        si = si || equals_ignore_case(w, "SI");
        di = di || equals_ignore_case(w, "DI");
        bp = bp || equals_ignore_case(w, "BP");
        return false;
    });
    if (bx && si) return kBxSi;
    if (bx && di) return kBxDi;
    if (bp && si) return kBpSi;
    if (bp && di) return kBpDi;
    if (si) return kSi;
    if (di) return kDi;
    if (bx) return kBx;
    if (bp) return kBp;
    return kNoBase;
}

// The text between brackets, where the registers of an address stand.
std::string bracketed_text(std::string_view operand)
{
    std::string inside;
    int depth = 0;
    for (char c : operand) {
        if (c == '[') ++depth;
        else if (c == ']') depth = depth > 0 ? depth - 1 : 0;
        if (depth > 0 || c == ']') inside += c == '[' || c == ']' ? ' ' : c;
    }
    return inside;
}

enum Displacement { kNone, kD8, kD16 };

// The row of mod 0, r/m 6: a 16-bit address alone, as a simple variable has.
constexpr int kDirectAddressRow = 6;

// The pattern name of the table's row for a base and a displacement (mod * 8 + r/m).
const std::string& pattern_name(Base base, Displacement d)
{
    static const std::string kNoName;
    constexpr int kRegisterField[kBaseCount] = {-1, 0, 1, 2, 3, 4, 5, 7, 6};
    // [BP] without a displacement is no pattern: its row means a direct address.
    if (base == kNoBase || (base == kBp && d == kNone)) return kNoName;
    return load_encoding_tables().ea_word_patterns[d * 8 + kRegisterField[base]];
}

const std::string& with_displacement(Base base, int16_t d)
{
    // [BP] alone would mean a direct address.
    if (d == 0) return pattern_name(base, base == kBp ? kD8 : kNone);
    return pattern_name(base, fits_signed_byte(d) ? kD8 : kD16);
}

// "ew=AX" ... and "eb=AL" ..., by register index: the table's rows of mod 3.
const std::string& register_pattern(bool word, int index)
{
    const EncodingTables& t = load_encoding_tables();
    return (word ? t.ea_word_patterns : t.ea_byte_patterns)[24 + index];
}

bool is_decimal_of(int16_t d, std::string_view text)
{
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, d).ptr;
    return text == std::string_view(digits, size_t(end - digits));
}

int row_in(const std::array<std::string, 32>& patterns, const std::string& p)
{
    if (p.empty()) return -1;
    for (int r = 0; r < 32; ++r)
        if (patterns[r] == p) return r;
    return -1;
}

// The word and byte rows differ only in which size they accept and which they refuse.
struct SizeRules {
    bool (*own_prefix)(std::string_view);
    bool (*other_prefix)(std::string_view);
    int16_t own_size;
    int16_t other_size;
    const std::array<std::string, 32>& patterns;
};

SizeRules rules_of(OperandSize size)
{
    const EncodingTables& t = load_encoding_tables();
    if (size == OperandSize::Word) return {has_WORD_prefix, has_BYTE_prefix, 2, 1, t.ea_word_patterns};
    return {has_BYTE_prefix, has_WORD_prefix, 1, 2, t.ea_byte_patterns};
}

struct Pattern {
    const std::string& name;
    bool clears_failure;  // a pattern with a base register settles a failed evaluation
};

// The pattern of a register operand, or nullptr.
const std::string* register_pattern_of(std::string_view o)
{
    if (int r = reg16_index(o); r >= 0) return &register_pattern(true, r);
    if (int r = reg8_index(o); r >= 0) return &register_pattern(false, r);
    return nullptr;
}

// The pattern of a trimmed operand that is neither a variable nor a register, from the value
// of its address.
Pattern address_pattern(std::string_view o, int16_t d)
{
    static const std::string kNoPattern;
    if (is_decimal_of(d, o)) return {kNoPattern, false};
    return {with_displacement(base_index_of(o), d), true};
}

const std::string& pattern_of_non_variable(EncodingContext& st, std::string_view o)
{
    if (const std::string* name = register_pattern_of(o)) return *name;
    const Pattern p = address_pattern(o, evalExpr(st, address_text(o)));
    if (p.clears_failure) st.operand_tests.apply(FlagEffect::Cleared);
    return p.name;
}

int EA_row(EncodingContext& st, std::string_view operand, OperandSize size)
{
    return st.operand_tests.address_row(st.primary_symbols, strip_segment_override_view(trim_view(operand)), size);
}

}  // namespace

AddressRow address_row(const OperandLookup& lookup, std::string_view s, OperandSize size)
{
    const SizeRules rules = rules_of(size);
    if (rules.other_prefix(s)) return {};
    if (test_variable(lookup, s).is_variable) {
        if (rules.own_prefix(s)) return {6};
        const int16_t symbol_size = lookup.size_named(s);
        return {symbol_size == rules.own_size || symbol_size == 0 ? 6 : -1};
    }
    if (const std::string* name = register_pattern_of(s)) return {row_in(rules.patterns, *name)};
    const ExpressionResult e = evaluate_expression(lookup, address_text(s));
    const Pattern p = address_pattern(s, e.value);
    AddressRow r{-1, p.clears_failure ? FlagEffect::Cleared : e.effect(), e.reads_offsets};
    if (e.unknown_word) return r;
    if (e.variable_size.value_or(0) == rules.other_size && !rules.own_prefix(s)) return r;
    r.row = row_in(rules.patterns, p.name);
    return r;
}

bool defaults_to_stack_segment(std::string_view operand)
{
    const Base base = base_index_of(bracketed_text(operand));
    return base == kBp || base == kBpSi || base == kBpDi;
}

bool is_possible_address(std::string_view operand)
{
    // One register alone in one pair of brackets is never two of a kind; a lone register the
    // address cannot hold ([AX]) is refused by the operand tests already.
    if (operand.find_first_of("+-*") == std::string_view::npos && operand.find('[') == operand.rfind('[')) return true;
    int bases = 0, indexes = 0, depth = 0, parens = 0;
    bool other_register = false, scale = false;
    // A product is a scale only when a register takes part in it ([SI*2]); a product of
    // constants ([BX+2*4]) is part of the displacement. Terms end at + and - outside parentheses.
    bool term_product = false, term_register = false;
    const auto end_term = [&] {
        scale = scale || (term_product && term_register);
        term_product = term_register = false;
    };
    char quote = 0;
    for (size_t i = 0; i < operand.size(); ++i) {
        const char c = operand[i];
        if (quote || c == '\'' || c == '"') {
            quote = quote == c ? 0 : quote ? quote : c;
            continue;
        }
        if (c == '[' || c == ']') end_term();
        if (c == '[') ++depth;
        else if (c == ']') depth = depth > 0 ? depth - 1 : 0;
        else if (depth > 0 && c == '(') ++parens;
        else if (depth > 0 && c == ')') parens = parens > 0 ? parens - 1 : 0;
        else if (depth > 0 && c == '*') term_product = true;
        else if (depth > 0 && parens == 0 && (c == '+' || c == '-')) end_term();
        // Registers are two-letter words inside the brackets.
        const bool starts_word = depth > 0 && std::isalpha(static_cast<unsigned char>(c)) &&
                                 (i == 0 || !std::isalnum(static_cast<unsigned char>(operand[i - 1])));
        if (!starts_word || i + 2 > operand.size() ||
            (i + 2 < operand.size() &&
             (std::isalnum(static_cast<unsigned char>(operand[i + 2])) || operand[i + 2] == '_')))
            continue;
        const std::string_view w = operand.substr(i, 2);
        const int r16 = reg16_index(w);
        if (r16 == 3 || r16 == 5) ++bases;         // BX, BP
        else if (r16 == 6 || r16 == 7) ++indexes;  // SI, DI
        else if (r16 >= 0 || reg8_index(w) >= 0) other_register = true;
        term_register = term_register || r16 >= 0 || reg8_index(w) >= 0;
    }
    end_term();
    return !other_register && !scale && bases <= 1 && indexes <= 1;
}

std::string get_EA_pattern(EncodingContext& st, const std::string& operand)
{
    // A register is never a simple variable, and testing one changes no result flag, so the
    // variable test may come first.
    const std::string_view o = trim_view(operand);
    if (is_simple_variable(st, o)) return std::string(o);
    return pattern_of_non_variable(st, o);
}

int get_EA_row_word(EncodingContext& st, std::string_view operand)
{
    return EA_row(st, operand, OperandSize::Word);
}

int get_EA_row_byte(EncodingContext& st, std::string_view operand)
{
    return EA_row(st, operand, OperandSize::Byte);
}

bool is_word_memory(EncodingContext& st, std::string_view operand)
{
    const std::string_view o = trim_view(operand);
    return reg8_index(o) < 0 && reg16_index(o) < 0 && get_EA_row_word(st, o) >= 0;
}

void append_EA_bytes(EncodingContext& st, const std::string& reg, const std::string& operand, std::vector<uint8_t>& out)
{
    const std::string_view o = trim_view(operand);
    if (is_simple_variable(st, o)) {
        const int16_t offset = get_var_offset(st, o, true);
        // The table engine emits `out` right away, so the address lands after the ModR/M byte.
        if (const SymbolRecord* r = variable_named(st.primary_symbols, o))
            note_offset_fixup(st, *r, st.output_count + int32_t(out.size()) + 1);
        out.insert(out.end(), {table_ea_byte(reg, load_encoding_tables().ea_word_patterns[kDirectAddressRow]),
                               get_low_byte(offset), get_high_byte(offset)});
        return;
    }
    if (!is_possible_address(o)) addErr(st, st.current_line, cMT(st, "Not an 8086 address:") + " " + std::string(o));
    const std::string& p = pattern_of_non_variable(st, o);
    out.push_back(table_ea_byte(reg, p));
    if (reg16_index(o) >= 0 || reg8_index(o) >= 0) return;
    const int16_t d = evalExpr(st, address_text(o));
    if (d != 0 || p == pattern_name(kBp, kD8)) {
        if (fits_signed_byte(d)) {
            out.push_back(to_unsigned_byte(d));
        } else {
            out.push_back(get_low_byte(d));
            out.push_back(get_high_byte(d));
        }
    }
}

std::vector<uint8_t> make_EA_bytes(EncodingContext& st, const std::string& reg, const std::string& operand)
{
    std::vector<uint8_t> bytes;
    append_EA_bytes(st, reg, operand, bytes);
    return bytes;
}
