#pragma once
// Per-compilation data of the encoders.
#include <string>
#include <vector>

struct EncodingState {
    std::vector<std::string> lst_Relocation_Table;
};
