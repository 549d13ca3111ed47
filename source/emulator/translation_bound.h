#pragma once
// Unicorn keeps every block it translates in one code buffer of 1 GiB and gives none of it
// back: dropping blocks leaves their space used, its own flush touches the whole buffer, and a
// full buffer crashes it. A program that keeps making new code (running through empty memory,
// modifying itself, or stepped one instruction at a time, which translates the block again at
// every start) would fill it. So the run loop looks at the process's resident size now and
// then, and when it has grown by the translation budget (m.translation_budget) since the CPU
// was made, the machine moves to a fresh CPU holding the same memory and registers, and the
// old buffer goes.
#include <cstdint>
#include <optional>

#include "emulator/machine_state.h"

// Translation work between two looks at the size: each executed instruction counts one, each
// start of the CPU a whole block (Unicorn translates the block it starts in again).
constexpr uint64_t kSizeCheckInterval = 32768;
constexpr uint64_t kWorkPerStart = 512;

// How many more instructions may run before the next look.
uint64_t instructions_until_size_check(const MachineState& m);
// Called between runs of the CPU: looks when it is time, and renews the CPU when needed. The
// stop when no new CPU could be made (the machine has none then).
std::optional<StopInfo> keep_translations_bounded(MachineState& m);
// The process's resident memory in bytes (0 when it cannot be read).
uint64_t resident_bytes();
