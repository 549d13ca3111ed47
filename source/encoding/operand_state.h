#pragma once
// Module-level results of the operand helpers.
#include <cstddef>
#include <string>
#include <vector>

#include "encoding/operand_tests.h"

struct OperandState {
    // Pieces of the last split_word call without reuse: the first split_word_count entries.
    // The strings are kept between calls so their buffers are reused.
    std::vector<std::string> split_word_cache;
    size_t split_word_count = 0;
    OperandTests operand_tests;
};
