#pragma once
// The stored opcode table: the 8086/8088 rows of Intel's encoding tables, pattern and
// encoding notation, in table order, and the few rows this assembler encodes beyond them.
#include <span>

// Whether the encoders emit a row. The documenting rows name forms the assembler refuses
// (WAIT, LOCK, the string instructions with operands).
enum class RowUse { kEncoded, kDocuments };

struct OpcodeRow {
    const char* pattern;   // "ADD eb,ib"
    const char* encoding;  // "80 /0 ib"
    RowUse use = RowUse::kEncoded;
};

// The 285 rows of the 8086/8088.
std::span<const OpcodeRow> stored_opcode_rows();
// The segment-override prefixes and the 80186 forms the assembler accepts as well.
std::span<const OpcodeRow> added_opcode_rows();
