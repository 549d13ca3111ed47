#pragma once
// When the CPU core gives up translating the block at CS:IP (cpu_guard.h), the machine finds
// the instruction it cannot translate in that block, moves to a fresh core that ends its
// blocks before it, and lets the run go on up to it, where the program stops with "Invalid
// instruction" as it would on a later processor.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "emulator/machine_state.h"

// FF /3 or FF /5 with a register operand (after any prefixes): CALL FAR or JMP FAR to a
// register, which the core cannot translate.
bool is_untranslatable(const uint8_t* bytes, size_t size);

// Called with the core that gave up; returns the run's error ("" when it goes on or has
// stopped through m.pending).
std::string after_core_gave_up(MachineState& m);
// After every run: the stop when the CPU stands on that instruction.
void stop_at_untranslatable(MachineState& m);
