#pragma once
// Moving the machine to a fresh CPU core: the same memory, registers and armed hooks on a new
// Unicorn engine, the old one (and all it translated) gone.
#include "emulator/machine_state.h"

constexpr const char* kNoNewCore = "The emulator could not make a new CPU core: out of memory";

// False when no new core could be made; the machine then has none (m.cpu is empty).
bool renew_cpu(MachineState& m);
