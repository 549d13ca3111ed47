/*
 * Judges from the table's present contents whether an address in its free half may execute.
 */
#include "emulator/vector_table_code.h"

#include "emulator/memory_map.h"

bool vector_table_code_allowed(MachineState& m, uint32_t linear)
{
    if (linear < kFreeVectorsStart || linear >= kIvtEnd) return false;
    uint8_t vector = uint8_t(linear / 4);
    if (m.dos.vectors_set[vector]) return false;
    const Cpu& cpu = *m.cpu;
    uint32_t entry = linear & ~3u;
    // An address inside an entry is tested against that whole entry: 0205h belongs to vector 81h
    // at 0204h.
    bool untouched = cpu.word_at(entry) == vector * kStubSize && cpu.word_at(entry + 2) == kRomSegment;
    return !untouched && cpu.word_at(linear) != 0;
}
