#pragma once
// What the writers need beyond the compile state: load-information values of a BIN file.
#include <string>
#include <vector>

struct OutputState {
    std::vector<std::string> binf_directives;
};
