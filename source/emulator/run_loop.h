#pragma once
// Running the CPU: slices between interrupt deliveries, single steps, and the stops.
#include <cstdint>

#include "emulator/machine_state.h"

// Runs until the clock has advanced by budget, or an earlier stop.
StopInfo run_slice(MachineState& m, uint64_t budget);
// Exactly one instruction (a service call through a ROM stub counts as part of its INT).
StopInfo run_one(MachineState& m);
// Records and returns the stop, with the CPU's CS:IP.
StopInfo conclude(MachineState& m, StopInfo stop);
