#pragma once
// 16-bit disassembly in Intel syntax (Zydis), for the debugger's code view and traces.
#include <cstdint>
#include <string>
#include <vector>

struct DisassembledInstruction {
    uint16_t segment = 0, offset = 0;
    std::vector<uint8_t> bytes;  // empty only past the end of memory
    std::string text;            // "mov ax, 0x4c00"; "db 0xff" for bytes that decode to nothing
    uint32_t linear() const { return (uint32_t(segment) * 16 + offset) & 0xFFFFF; }
};

// Decodes the first instruction of bytes (at most 15 are looked at) as if it stood at SEG:OFF.
DisassembledInstruction disassemble_one(const uint8_t* bytes, size_t size, uint16_t segment, uint16_t offset);
