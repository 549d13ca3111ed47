#pragma once
// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/operand_lookup.h"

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
