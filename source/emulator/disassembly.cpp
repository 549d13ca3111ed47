#include "emulator/disassembly.h"

#include <Zydis/Zydis.h>

#include <algorithm>
#include <cstdio>

namespace {

// Zydis writes the index of a 16-bit address with a scale of one ("[bx+si*1]"); the 8086 has
// no scale, and students read the address as they wrote it.
std::string without_unit_scale(std::string text)
{
    for (size_t at = text.find("*1"); at != std::string::npos; at = text.find("*1", at)) {
        const char next = at + 2 < text.size() ? text[at + 2] : '\0';
        if (next == ']' || next == '+' || next == '-') text.erase(at, 2);
        else at += 2;
    }
    return text;
}

}  // namespace

DisassembledInstruction disassemble_one(const uint8_t* bytes, size_t size, uint16_t segment, uint16_t offset)
{
    DisassembledInstruction out;
    out.segment = segment;
    out.offset = offset;
    if (size == 0) return out;
    ZydisDisassembledInstruction insn;
    size = std::min<size_t>(size, ZYDIS_MAX_INSTRUCTION_LENGTH);
    if (ZYAN_SUCCESS(ZydisDisassembleIntel(ZYDIS_MACHINE_MODE_REAL_16, offset, bytes, size, &insn))) {
        out.bytes.assign(bytes, bytes + insn.info.length);
        out.text = without_unit_scale(insn.text);
        return out;
    }
    char text[16];
    std::snprintf(text, sizeof text, "db 0x%02x", bytes[0]);
    out.bytes.assign(bytes, bytes + 1);
    out.text = text;
    return out;
}
