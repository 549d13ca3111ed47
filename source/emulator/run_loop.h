#pragma once
// Running the CPU: slices between interrupt deliveries, single steps, and the stops.
#include <cstdint>
#include <optional>
#include <string>

#include "emulator/machine_state.h"

// Runs until the clock has advanced by budget, or an earlier stop.
StopInfo run_slice(MachineState& m, uint64_t budget);
// Exactly one instruction (a service call through a ROM stub counts as part of its INT).
StopInfo run_one(MachineState& m);
// The message when SS:SP lies inside the program's code and data (checked between slices and
// at every service call, not at every push).
std::optional<std::string> stack_overrun_message(const MachineState& m, uint16_t ss, uint16_t sp);
// Records and returns the stop, with the CPU's CS:IP.
StopInfo conclude(MachineState& m, StopInfo stop);
