#pragma once
// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/operand_lookup.h"

struct ExpressionResult {
    int16_t value = 0;       // 0 when the evaluation failed
    int32_t full_value = 0;  // before it is cut to a word; out of every range when a literal overflows
    bool failed = false;
    bool unknown_word = false;             // a word that is no value, register or keyword
    std::optional<int16_t> variable_size;  // of the last variable the text names
    bool reads_offsets = false;            // a symbol's offset went into the value
    FlagEffect effect() const { return failed ? FlagEffect::Raised : FlagEffect::Kept; }
};

ExpressionResult evaluate_expression(const OperandLookup& lookup, std::string_view text);
