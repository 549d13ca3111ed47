#pragma once
// Module-level results of the operand helpers.
#include <cstdint>
#include <string>
#include <vector>

struct OperandState {
    std::vector<std::string> split_word_cache;  // pieces of the last split_word call without reuse
    int16_t last_variable_size = 0;
};
