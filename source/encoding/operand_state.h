#pragma once
// Module-level results of the operand helpers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/operand_memo.h"

struct OperandState {
    // Pieces of the last split_word call without reuse: the first split_word_count entries.
    // The strings are kept between calls so their buffers are reused.
    std::vector<std::string> split_word_cache;
    size_t split_word_count = 0;
    int16_t last_variable_size = 0;
    // The words of the operand is_simple_variable is testing, kept so its buffer is reused.
    std::vector<std::string_view> operand_words;
    OperandMemo operand_memo;
    // The decimal expression evalExpr hands to the analyser, kept so its buffer is reused.
    std::string expression_buffer;
};
