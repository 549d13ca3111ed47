#pragma once
// A fresh machine around a load plan: memory cleared, vector table and ROM stubs, BIOS data,
// the program's blocks and registers, DOS state.
#include "emulator/machine_state.h"
#include "emulator/program_loader.h"

void start_machine(MachineState& m, const LoadPlan& plan);
