#pragma once
// The 8086 register file as the debugger shows and edits it.
#include <cstdint>
#include <cstdio>
#include <string>

enum FlagBit : uint16_t {
    flag_carry = 0x0001,
    flag_parity = 0x0004,
    flag_auxiliary = 0x0010,
    flag_zero = 0x0040,
    flag_sign = 0x0080,
    flag_trap = 0x0100,
    flag_interrupt = 0x0200,
    flag_direction = 0x0400,
    flag_overflow = 0x0800,
};

struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0, sp = 0;
    uint16_t cs = 0, ds = 0, es = 0, ss = 0;
    uint16_t ip = 0;
    uint16_t flags = 0x0002;  // bit 1 always reads as set on the 8086

    bool flag(FlagBit bit) const { return (flags & bit) != 0; }
    void set_flag(FlagBit bit, bool on) { flags = on ? uint16_t(flags | bit) : uint16_t(flags & ~bit); }
    bool operator==(const Registers&) const = default;
};

// The linear (20-bit) address of SEG:OFF, wrapping at 1 MiB as the 8086 does.
inline uint32_t linear_address(uint16_t segment, uint16_t offset)
{
    return (uint32_t(segment) * 16 + offset) & 0xFFFFF;
}

// "SSSS:OOOO", as the messages write an address.
inline std::string segmented_address(uint16_t segment, uint16_t offset)
{
    char text[12];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return text;
}
