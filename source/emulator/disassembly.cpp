#include "emulator/disassembly.h"

#include <Zydis/Zydis.h>

#include <algorithm>
#include <cstdio>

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
        out.text = insn.text;
        return out;
    }
    char text[16];
    std::snprintf(text, sizeof text, "db 0x%02x", bytes[0]);
    out.bytes.assign(bytes, bytes + 1);
    out.text = text;
    return out;
}
