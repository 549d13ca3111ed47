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
    // TASM's JUMPS: a conditional jump out of reach becomes the opposite jump around a near JMP,
    // as MASM 6 builds it for every program with a memory model.
    bool jumps_directive = false;
    // The opcode table every encoder reads its bytes from.
    const EncodingTables* tables = &load_encoding_tables();
};
