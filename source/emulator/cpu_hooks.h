#pragma once
// The hooks that join Unicorn to the machine: block counting (time and budgets), interrupts
// (the vector table and the ROM stub traps), I/O ports, execution in the vector table, and
// one exact-address hook per breakpoint, so nothing runs per instruction at full speed.
#include <cstdint>
#include <optional>

#include "emulator/machine_state.h"

void install_hooks(MachineState& m);
// Breakpoint hooks for every address in m.breakpoints (after a new CPU).
void arm_breakpoints(MachineState& m);
void arm_breakpoint(MachineState& m, uint32_t linear);
void disarm_breakpoint(MachineState& m, uint32_t linear);
// The per-instruction hook that ends a single step before the second instruction. Blocks
// are translated again when it comes and goes, so full-speed runs carry no trace of it.
void arm_step_hook(MachineState& m);
void disarm_step_hook(MachineState& m);
// The run_to / step_over target (m.stop_at), armed for one run.
void arm_stop_at(MachineState& m, uint32_t linear);
void disarm_stop_at(MachineState& m);
// The instruction that brought the CPU to `failing`, where nothing can run: the last one of
// the block counted before (a jump, call or return), or the single step before.
std::optional<uint32_t> transfer_before(const MachineState& m, uint32_t failing);
