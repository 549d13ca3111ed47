#pragma once
// Working data of the precompile: precompiled lines, output directive, EQU table, macro store.
#include <cstdint>
#include <string>
#include <vector>

struct PreprocessState {
    std::vector<std::string> lst_Precompiled;
    int32_t output_directive_line = -1;
    std::vector<std::string> lst_EQU;
};
