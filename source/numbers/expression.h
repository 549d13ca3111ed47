#pragma once
// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include <cstdint>
#include <string_view>

struct EncodingContext;

// Sets eval_failed, last_eval_value and unknown_word_found; never reports.
int16_t evalExpr(EncodingContext& st, std::string_view text);
