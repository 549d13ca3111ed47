#pragma once
// Variables of a structure type (p1 point <3,4>, pts point 10 DUP(<>)): the lines that write
// them, "name LABEL type" first, then each field's values as DB, DW and DD lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preprocess/structures.h"

struct StructureData {
    std::vector<std::string> lines;
    int32_t count = 0;  // structures written
    std::string error;
};

// `values` is the list after the type: <...> or {...} items, count DUP (<...>), or ?.
StructureData structure_variable(const Structures& known, int32_t type, std::string_view name,
                                 std::string_view values, const ConstantValue& constant);
