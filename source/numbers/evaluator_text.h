#pragma once
// Texts of the expression evaluator window: literals in any radix turned decimal for the
// analyser, and the result written in the chosen radix.
#include <cstdint>
#include <string>

// How hexadecimal, octal and binary literals are read: as they are, or with the top bit of a
// word or a byte as the sign.
enum class SignRule { Unsigned, SignedWord, SignedByte };
enum class ResultRadix { Decimal, Hex, Oct, Bin };

// Every literal replaced by its decimal value; foreign characters are dropped. False, with a
// description in failure, when a decimal literal does not fit 32 bits.
bool make_all_decimal(const std::string& text, SignRule rule, std::string& out, std::string& failure);
std::string evaluator_result_text(int32_t v, ResultRadix radix);
