#pragma once
// The stored opcode table: the 8086/8088 rows of Intel's encoding tables, pattern and
// encoding notation, in table order.
#include <span>

struct OpcodeRow {
    const char* pattern;   // "ADD eb,ib"
    const char* encoding;  // "80 /0 ib"
};

std::span<const OpcodeRow> stored_opcode_rows();
