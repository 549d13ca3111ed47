#pragma once
// Code in the interrupt vector table. Programs copy small routines into its free part
// (0000:0200-03FF, vectors 80h-FFh, which DOS programs seldom use) and run them there; a jump
// onto a vector itself (a zeroed one, one the program set, or one still pointing at the BIOS)
// is the mark of a lost return address or an overwritten vector.
#include <cstdint>

#include "emulator/machine_state.h"

constexpr uint32_t kFreeVectorsStart = 0x200;

// Whether the instruction at linear (below 0500h) may run.
bool vector_table_code_allowed(MachineState& m, uint32_t linear);
