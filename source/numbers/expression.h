#pragma once
// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/operand_lookup.h"
#include "settings/translations.h"

// A word's expressions (operands, DB, DW) take literals up to 0FFFFh and give -32768..65535;
// a dword's (DD) take 32-bit literals and give -80000000h..0FFFFFFFFh.
enum class ValueWidth : uint8_t { Word, Dword };

struct ExpressionResult {
    int16_t value = 0;       // 0 when the evaluation failed; the low word of a dword
    int64_t full_value = 0;  // before it is cut to a word; out of every range when a literal overflows
    bool failed = false;
    bool unknown_word = false;             // a word that is no value, register or keyword
    std::optional<int16_t> variable_size;  // of the last variable the text names
    bool reads_offsets = false;            // a symbol's offset went into the value
    bool reads_counts = false;             // LENGTHOF, SIZEOF, LENGTH or SIZE read a variable's items
    FlagEffect effect() const { return failed ? FlagEffect::Raised : FlagEffect::Kept; }
};

ExpressionResult evaluate_expression(const OperandLookup& lookup, std::string_view text,
                                     ValueWidth width = ValueWidth::Word);

// The text with every $ that stands alone (outside quotes, not part of a name such as msg$)
// replaced by the decimal location; nothing when the text has no such $.
std::optional<std::string> with_location(std::string_view text, int32_t location);

// The analyser holds 99 characters: an expression whose brackets (() or {}; [] only add) nest
// deeper than this cannot be evaluated, whatever else it holds.
constexpr int kMaxNesting = 49;
int nesting_depth(std::string_view text);
// That text is nested too deeply (translated), or "" when it is not.
std::string nesting_message(const TranslationState& st, std::string_view text);
// What to report for text that could not be evaluated: that it is nested too deeply, or the
// message `usual` (both translated).
std::string cannot_evaluate_message(const TranslationState& st, std::string_view text, const std::string& usual);
