#pragma once
// The 8086's own answers where a later x86 (which Unicorn emulates) gives another: pure
// functions of the registers and operands, used by the CPU's corrections (cpu_quirks.cpp,
// cpu_divide.cpp).
#include <cstdint>
#include <optional>

#include "emulator/registers.h"

// What the corrections need of one instruction: its prefixes, opcode and ModRM fields.
struct Instruction8086 {
    uint8_t length = 1;  // prefixes included
    uint8_t opcode = 0;
    int segment_override = -1;  // 0 ES, 1 CS, 2 SS, 3 DS
    bool rep = false;           // F2h or F3h in front
    bool has_modrm = false;
    uint8_t mod = 0, reg = 0, rm = 0;
    uint16_t displacement = 0;
    uint8_t immediate = 0;  // the byte after ModRM and displacement (AAM's base)

    bool register_operand() const { return mod == 3; }
};

// Decodes the prefixes, opcode and ModRM of the instruction at bytes (at least 16 bytes);
// only the lengths of the instructions the corrections watch are exact.
Instruction8086 decode_8086(const uint8_t* bytes);

// Linear address of the ModRM memory operand, with the 8086's default segments (SS for BP).
uint32_t operand_address(const Instruction8086& insn, const Registers& r);

// An 8- or 16-bit register operand by its ModRM number.
uint16_t register_value(const Registers& r, uint8_t number, bool word);
uint16_t& word_register(Registers& r, uint8_t number);
// The segment register of MOV Sreg (8Ch, 8Eh) by its ModRM reg: the 8086 reads two bits of it.
uint16_t& segment_register(Registers& r, uint8_t reg);

// Whether DIV or IDIV (reg 6 or 7 of F6h/F7h) of the dividend in AX (DX:AX for a word) by
// divisor raises a divide error on the 8086, whose IDIV also refuses -128 and -32768.
bool divide_faults(uint8_t reg, bool word, const Registers& r, uint16_t divisor);

struct AdjustResult {
    uint16_t ax;
    uint16_t flags;  // CF, AF, and SF, ZF, PF of AL; other bits as in the flags given
};
// DAA (27h), DAS (2Fh), AAA (37h) or AAS (3Fh) on the 8086.
AdjustResult bcd_adjust(uint8_t opcode, uint16_t ax, uint16_t flags);

// The count Unicorn (which masks CL to 5 bits) must be given for the shift or rotate of
// ModRM reg `reg` to leave the 8086's result for count (CL >= 32).
uint8_t unmasked_count(uint8_t reg, bool word, uint8_t count);

// A rotate (reg 0-3: ROL, ROR, RCL, RCR) of value by count on the 8086: the value and CF.
struct RotateResult {
    uint16_t value;
    bool carry;
};
RotateResult rotate_8086(uint8_t reg, bool word, uint16_t value, uint8_t count, bool carry);

// FLAGS as the 8086 shows them: bits 12-15 always set.
constexpr uint16_t kFlagsAlwaysSet = 0xF000;
