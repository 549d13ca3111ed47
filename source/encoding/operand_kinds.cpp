// What an operand is: an immediate byte or word, or a direct memory operand.
#include "encoding/operand_kinds.h"

#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/symbol_lookup.h"
#include "numbers/expression.h"
#include "numbers/literals.h"

std::optional<int32_t> TableLookup::offset_named(std::string_view text) const
{
    // The :: is needed in these wrappers: inside the class the plain name finds the one-argument
    // member, which hides the free function.
    return ::offset_named(table_, text);
}

int16_t TableLookup::size_named(std::string_view text) const
{
    return ::size_named(table_, text);
}

// A present 0 and nullopt differ: "[5]" is a variable whose last word is a literal, so it answers
// 0, while text that is no variable answers nullopt.
std::optional<int16_t> TableLookup::variable_size(std::string_view word) const
{
    const VariableTest v = test_variable(*this, word);
    return v.is_variable ? std::optional<int16_t>(v.size) : std::nullopt;
}

bool TableLookup::is_base_index_register(std::string_view word) const
{
    return ::is_base_index_register(word);
}

const SymbolRecord* TableLookup::record_named(std::string_view word) const
{
    return ::record_named(table_, word);
}

VariableTest test_variable(const OperandLookup& lookup, std::string_view text)
{
    if (text.empty() || starts_with(text, "OFFSET ")) return {};
    // Text that starts like a number goes on only if the table gives the whole of it a positive
    // size.
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-') {
        if (lookup.size_named(text) <= 0) return {};
    }
    if (reg8_index(text) >= 0 || reg16_index(text) >= 0 || sreg_index(text) >= 0) return {};
    // The size prefix goes first because the override stands behind it: "BYTE PTR ES:[BX]" becomes
    // "ES:[BX]", then "[BX]".
    const std::string_view t = strip_segment_override_view(strip_size_prefix_view(text));
    const bool bracketed = is_around(t, '[', ']');
    bool names_variable = false;
    bool refused = false;
    int16_t size = 0;
    const auto& separators = word_separators();
    for_each_word_span(
        t, [&](char c) { return separators[static_cast<unsigned char>(c)]; }, false,
        [&](size_t begin, size_t end) {
            if (begin == end) return true;
            const std::string_view word = t.substr(begin, end - begin);
            // Overwritten for each word, so the last one decides the size returned; names_variable
            // is what remembers that an earlier word had a positive size.
            size = lookup.size_named(word);
            // A word of size 0 passes only as a constant; the first that is neither ends the walk
            // and refuses the whole operand.
            if (size == 0 && !test_immediate(lookup, word).immediate) {
                refused = true;
                return false;
            }
            if (size > 0) names_variable = true;
            return true;
        });
    // Constants alone make a variable only inside brackets: "[5]" is an address, "5" is not.
    if (refused || (!names_variable && !bracketed)) return {};
    return {true, size};
}

ImmediateAnswer test_immediate_byte(const OperandLookup& lookup, std::string_view text)
{
    if (has_WORD_prefix(text)) return {false, FlagEffect::Cleared};
    const std::string_view t = has_BYTE_prefix(text) ? strip_size_prefix_view(text) : text;
    if (!test_immediate(lookup, t).immediate) return {false, FlagEffect::Cleared};
    const ExpressionResult e = evaluate_expression(lookup, t);
    // A failed evaluation is no byte, whatever value it left behind.
    return {!e.failed && fits_byte(e.full_value), FlagEffect::Cleared, e.reads_offsets};
}

// Narrower than test_immediate_byte at the top: 200 is an immediate byte but no signed byte. The
// flag is cleared even when the evaluation failed, so trying an operand here leaves no failure
// behind.
ImmediateAnswer test_signed_byte(const OperandLookup& lookup, std::string_view text)
{
    if (!test_immediate(lookup, text).immediate) return {false, FlagEffect::Cleared};
    const ExpressionResult e = evaluate_expression(lookup, text);
    return {!e.failed && e.value >= -128 && e.value <= 127, FlagEffect::Cleared, e.reads_offsets};
}

ImmediateAnswer test_immediate_word(const OperandLookup& lookup, std::string_view text)
{
    if (has_BYTE_prefix(text)) return {};
    // Only the yes is given, so the effect stays Kept. The range is not checked, as nothing is
    // evaluated.
    return {test_immediate(lookup, has_WORD_prefix(text) ? strip_size_prefix_view(text) : text).immediate};
}
