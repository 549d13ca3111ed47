#pragma once
// Result flags of the number and expression operations, read by callers right after the call.
#include <cstdint>

struct NumberState {
    int last_number_radix = 0;
    bool symbol_in_immediate = false;
    bool byte_conversion_ok = true;
    int32_t last_eval_value = 0;
    bool unknown_word_found = false;
};
