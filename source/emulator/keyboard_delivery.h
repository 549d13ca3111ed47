#pragma once
// When the keys the host pressed reach the program. A key goes to the keyboard interrupt when
// a BIOS or DOS service waits for one; a program that takes the keyboard itself (its own
// INT 09h handler, or reads of port 60h) gets every code unasked, one a timer tick, as typed.
#include "emulator/machine_state.h"

// Whether INT 09h is to be raised with the next code now.
bool key_code_due(MachineState& m);
// Puts the next code in port 60h (and starts the next key when the last one is done); the
// caller raises INT 09h.
void take_key_code(MachineState& m);
// A key is on its way: pressed on the host and not yet in the BIOS buffer.
bool key_coming(const KeyboardState& k);
// The vector of INT 09h is still the BIOS's own.
bool bios_keyboard_handler(const Cpu& cpu);
