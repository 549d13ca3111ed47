#pragma once
// Per-compilation data of the encoders.
#include <string>
#include <vector>

#include <cstdint>

#include "encoding/encoding_tables.h"
#include "encoding/line_fixups.h"

struct EncodingState {
    std::vector<std::string> relocation_table;
    // The bytes of the instruction the opcode table is encoding, kept so its buffer is reused.
    std::vector<uint8_t> instruction_bytes;
    // The symbol offsets the line being encoded wrote into its bytes; the pass loop takes them.
    std::vector<Fixup> fixups;
    // Symbols the line's bytes depend on though the line does not name them (the segment of a
    // far target), by their place in the lookup table; the pass loop takes them.
    std::vector<uint32_t> unnamed_reads;
    // The opcode table every encoder reads its bytes from.
    const EncodingTables* tables = &load_encoding_tables();
};
