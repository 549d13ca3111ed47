#include "emulator/instruction_info.h"

#include <Zydis/Zydis.h>

namespace {

const ZydisDecoder& decoder()
{
    static const ZydisDecoder d = [] {
        ZydisDecoder init;
        ZydisDecoderInit(&init, ZYDIS_MACHINE_MODE_REAL_16, ZYDIS_STACK_WIDTH_16);
        return init;
    }();
    return d;
}

bool decode(const uint8_t* bytes, size_t size, ZydisDecodedInstruction& insn)
{
    return ZYAN_SUCCESS(ZydisDecoderDecodeInstruction(&decoder(), nullptr, bytes, size, &insn));
}

}  // namespace

size_t instruction_length(const uint8_t* bytes, size_t size)
{
    ZydisDecodedInstruction insn;
    return decode(bytes, size, insn) ? insn.length : 1;
}

bool is_step_over_instruction(const uint8_t* bytes, size_t size)
{
    ZydisDecodedInstruction insn;
    if (!decode(bytes, size, insn)) return false;
    switch (insn.mnemonic) {
    case ZYDIS_MNEMONIC_CALL:
    case ZYDIS_MNEMONIC_INT:
    case ZYDIS_MNEMONIC_INT3:
    case ZYDIS_MNEMONIC_INTO:
    case ZYDIS_MNEMONIC_LOOP:
    case ZYDIS_MNEMONIC_LOOPE:
    case ZYDIS_MNEMONIC_LOOPNE: return true;
    default: return (insn.attributes & (ZYDIS_ATTRIB_HAS_REP | ZYDIS_ATTRIB_HAS_REPE | ZYDIS_ATTRIB_HAS_REPNE)) != 0;
    }
}
