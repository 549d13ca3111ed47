#include "driver/directive_lines.h"

#include "driver/asm_state.h"
#include "encoding/location_value.h"
#include "encoding/operand_kinds.h"
#include "encoding/operand_text.h"
#include "encoding/quoted_operands.h"
#include "encoding/symbol_lookup.h"
#include "numbers/expression.h"
#include "preprocess/directive_symbols.h"
#include "text/word_walk.h"

namespace {

// The value of $: the location's offset in its segment. Every reader counts as reading the
// location, so that a result kept for the line holds only where it was worked out.
int32_t here(AsmState& st)
{
    ++st.location_reads;
    return st.location_counter - st.segment_start;
}

// The symbols as they stand where the line is: those defined above it in this pass with the
// offsets they have now, the others with those of the last pass. So len EQU $-msg is right from
// the first pass on, as $ is. A line whose result is kept from an earlier pass read the same
// values: it is kept only while the offsets of the names it holds stayed, and those defined above
// it stayed from the pass before too.
class PassLookup final : public OperandLookup {
public:
    explicit PassLookup(const AsmState& st) : st_(st) {}
    std::optional<int32_t> offset_named(std::string_view text) const override
    {
        if (const std::optional<int32_t> now = ::offset_named(st_.current_symbols, text)) return now;
        return ::offset_named(st_.primary_symbols, text);
    }
    int16_t size_named(std::string_view text) const override { return ::size_named(st_.primary_symbols, text); }
    std::optional<int16_t> variable_size(std::string_view word) const override
    {
        const VariableTest v = test_variable(*this, word);
        return v.is_variable ? std::optional<int16_t>(v.size) : std::nullopt;
    }
    bool is_base_index_register(std::string_view word) const override { return ::is_base_index_register(word); }
    const SymbolRecord* record_named(std::string_view word) const override
    {
        if (const SymbolRecord* now = ::record_named(st_.current_symbols, word)) return now;
        return ::record_named(st_.primary_symbols, word);
    }

private:
    const AsmState& st_;
};

// The value of an expression of the passes: literals, symbols and $; nothing after a reported error.
std::optional<int32_t> pass_value(AsmState& st, const std::string& expression)
{
    std::string text = with_location_value(st, expression);
    if (text.find_first_of("'\"") != std::string::npos) text = replace_quoted_chars(st, text);
    const ExpressionResult r = evaluate_expression(PassLookup(st), text);
    if (r.failed || r.unknown_word) {
        addErr(st, st.current_line, "Cannot be evaluated, a constant or a known name is needed: " + expression);
        return std::nullopt;
    }
    return r.full_value;
}

void define_value(AsmState& st, const std::string& line, const DirectiveSymbol& s)
{
    const std::string name(blank_word(line, 0));
    ++st.location_reads;  // the value is kept with the line only where it was worked out
    const std::optional<int32_t> v = pass_value(st, trim(line.substr(line.find('=') + 1)));
    const bool label = s.kind == "LABEL";
    add_symbol(st, name, v.value_or(0), s.size, std::string(s.kind), label ? st.segment_name : "(NOSEG)");
}

void define_typed_label(AsmState& st, const std::string& line, const DirectiveSymbol& s)
{
    if (s.kind.empty()) {
        addErr(st, st.current_line, "LABEL needs BYTE, WORD, DWORD, NEAR, FAR or a structure type: " + line);
        return;
    }
    const std::string name(blank_word(line, 0));
    add_symbol(st, name, st.location_counter - st.segment_start, s.size, std::string(s.kind), st.segment_name);
}

// Padding runs in code as NOPs, elsewhere as zeros: a segment is taken for data by its class,
// or without one by a name such as DATA, STACK or BSS.
bool in_code(const AsmState& st)
{
    if (st.segment_name.empty() || st.segment_name == "(NOSEG)") return true;
    const std::string cls = to_upper(st.segment_class);
    if (!cls.empty() && cls != "NONE") return cls.find("CODE") != std::string::npos;
    const std::string name = to_upper(st.segment_name);
    for (const char* data : {"DATA", "STACK", "BSS", "CONST", "DSEG", "SSEG"})
        if (name.find(data) != std::string::npos) return false;
    return true;
}

// EVEN is ALIGN 2; ALIGN alone aligns as segments are, to a paragraph.
void align(AsmState& st, const std::string& line, bool even)
{
    int32_t n = even ? 2 : 16;
    const std::string operand = even ? "" : trim(line.substr(5));
    if (!operand.empty()) {
        const std::optional<int32_t> v = pass_value(st, operand);
        if (!v) return;
        if (*v <= 0 || *v > 0x8000 || (*v & (*v - 1)) != 0) {
            addErr(st, st.current_line, "ALIGN needs a power of 2: " + line);
            return;
        }
        n = *v;
    }
    const int32_t pad = (n - (here(st) % n + n) % n) % n;
    const uint8_t fill = in_code(st) ? 0x90 : 0x00;
    for (int32_t k = 0; k < pad; ++k) emit_byte(st, fill);
    st.location_counter += pad;
}

}  // namespace

bool assemble_directive_line(AsmState& st, const std::string& line, const LineWords& words)
{
    if (equals_ignore_case(words.first, "EVEN") && words.second.empty()) {
        align(st, line, true);
        return true;
    }
    if (equals_ignore_case(words.first, "ALIGN")) {
        align(st, line, false);
        return true;
    }
    const std::optional<DirectiveSymbol> s = directive_symbol(st.structures, line, words.second);
    if (!s) return false;
    if (words.second == "=") define_value(st, line, *s);
    else define_typed_label(st, line, *s);
    return true;
}
