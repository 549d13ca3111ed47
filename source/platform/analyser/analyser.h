#pragma once
// The built-in expression analyser: integer arithmetic on a normalised expression text.
// Operators, highest precedence first: unary - + ~ ; * / % ; + - ; < (shift left) > (shift
// right) ; & ; ^ (xor) ; | ; parentheses group. Arithmetic is 64-bit, the result 32-bit.
#include <cstdint>
#include <optional>
#include <string>

// Returned for division by zero, overflow and malformed text: outside -32768..65535.
inline constexpr int32_t kAnalyserError = INT32_MIN;

enum class AnalyserFailure { malformed, division_by_zero, overflow };

bool qen_init_analyser();
// Result as signed 32-bit; a value outside -32768..65535 means "not evaluable" to callers.
int32_t analyse(const std::string& expression);
// The same; when it returns kAnalyserError for want of a value, `failure` says why.
int32_t analyse_with_failure(const std::string& expression, AnalyserFailure* failure);
// The bridge the assembler and the evaluator window use. When the normalised text does not
// fit the analyser's 100-byte buffer, divides by zero or overflows 32 bits it returns
// kAnalyserError and, if asked, a description.
int32_t eval_with_analyser(const std::string& expression, std::string* failure = nullptr);
// The same without the 32-bit limit, for the dwords of data: the value in 64 bits, nothing
// when there is none (malformed, too long, division by zero, past 64 bits).
std::optional<int64_t> eval_wide_with_analyser(const std::string& expression);
// The text eval_with_analyser hands to the analyser (only digits, blanks and operators).
std::string normalise_for_analyser(const std::string& expression);
