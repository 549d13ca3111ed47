#pragma once
// The built-in expression analyser: integer arithmetic on a normalised expression text.
#include <cstdint>
#include <string>

bool qen_init_analyser();
// Result as signed 32-bit; a value outside -32768..65535 means "not evaluable" to callers.
int32_t analyse(const std::string& expression);
// The bridge the assembler and the evaluator window use.
int32_t eval_with_analyser(const std::string& expression);
