#pragma once
// A lookup table the test fills, asked the way the evaluator asks it: no host, no editor.
#include <gtest/gtest.h>

#include <string>

#include "encoding/operand_kinds.h"
#include "numbers/symbol_table.h"

struct LookupFixture : ::testing::Test {
    SymbolTable table;
    TableLookup lookup{table};

    // name in capitals; size: 1 byte variable, 2 word variable, -1 label, -5 segment.
    void define(const std::string& name, int32_t offset, int16_t size)
    {
        const char* kind = size > 0 ? "VAR" : size == -5 ? "SEGMENT" : "LABEL";
        table.append(SymbolRecord{name, offset, size, kind, ""});
    }
};
