#pragma once
// The I/O ports a program reads and writes: keyboard (60h, 64h), timer chip and speaker
// (40h-43h, 61h), VGA colour registers (3C7h-3C9h) and status (3DAh).
#include <cstdint>

#include "emulator/machine_state.h"

uint8_t port_in(MachineState& m, uint16_t port);
void port_out(MachineState& m, uint16_t port, uint8_t value);
