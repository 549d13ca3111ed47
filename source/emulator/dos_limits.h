#pragma once
// What one run may do to the disk: write at most 64 MiB and create at most 512 files. Past
// that, DOS answers as a full disk would, and the host hears of it once.
#include <cstddef>

#include "emulator/machine_state.h"

// How many of `wanted` bytes may still be written (all, or what is left of the 64 MiB).
size_t writable_bytes(MachineState& m, size_t wanted);
void count_written(MachineState& m, size_t bytes);
// Whether one more file may be made; counts it when so.
bool may_create_file(MachineState& m);
