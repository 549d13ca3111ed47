#pragma once
// What a stop means, in the words of someone teaching assembly: the few sentences the debugger
// shows beside a stop's one-line message (StopInfo::explanation). Pure functions of what the
// machine knew when it stopped.
#include <cstdint>
#include <string>

#include "emulator/registers.h"

// The DIV, IDIV or AAM whose bytes (at least 16) start at `bytes` raised a divide error with
// these registers; divisor is its operand's value (the caller reads it from memory when it is
// there, at the address operand_address gives). Anything else there: an INT 0 of the program.
std::string explain_divide_error(const uint8_t* bytes, const Registers& r, uint16_t divisor);

// INT vector, with these registers, asked for a service the emulator does not provide.
std::string explain_missing_service(uint8_t vector, const Registers& r);

// The stops that need no registers to be explained.
enum class StopTrouble {
    stack_overflow,
    halted,
    no_dollar,
    vector_table,
    rom,
    nowhere,
    invalid_instruction,
    bad_read,
    bad_write,
};
std::string explain(StopTrouble trouble);
