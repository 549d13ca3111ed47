#pragma once
// What the debugger needs to know of one instruction without formatting it.
#include <cstddef>
#include <cstdint>

// Length of the 16-bit instruction at bytes (1 for bytes that decode to nothing).
size_t instruction_length(const uint8_t* bytes, size_t size);
// Whether stepping over it means running to the next instruction: CALL, INT/INTO, the LOOP
// family and REP-prefixed string instructions.
bool is_step_over_instruction(const uint8_t* bytes, size_t size);
