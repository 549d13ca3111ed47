/*
 * Recovers a run whose core could not translate a block. after_core_gave_up scans the bytes from
 * CS:IP for a far call or jump to a register, keeps its address in the machine state and renews
 * the core, after which the run restarts or ends with an error. stop_at_untranslatable turns
 * arrival at the kept address into the pending stop.
 */
#include "emulator/core_failure.h"

#include <cstdio>
#include <vector>

#include "emulator/cpu_renewal.h"
#include "emulator/instruction_info.h"
#include "emulator/stop_explanation.h"

namespace {

// A translated block holds at most 512 instructions and does not run far past one page.
constexpr size_t kBlockInstructions = 512;
constexpr size_t kBlockBytes = 8192;

bool is_prefix(uint8_t b)
{
    switch (b) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65: case 0x66: case 0x67:
    case 0xF0: case 0xF2: case 0xF3: return true;
    default: return false;
    }
}

std::optional<uint32_t> untranslatable_in_block(const Cpu& cpu, uint32_t start)
{
    // The 16 spare bytes let an instruction that starts just below the limit be decoded whole.
    std::vector<uint8_t> code(kBlockBytes + 16);
    cpu.read(start, code.data(), code.size());
    size_t at = 0;
    for (size_t n = 0; n < kBlockInstructions && at < kBlockBytes; ++n) {
        if (is_untranslatable(code.data() + at, code.size() - at)) return uint32_t(start + at);
        at += instruction_length(code.data() + at, code.size() - at);
    }
    return std::nullopt;
}

std::string at_text(uint16_t cs, uint16_t ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", cs, ip);
    return text;
}

}  // namespace

bool is_untranslatable(const uint8_t* bytes, size_t size)
{
    size_t i = 0;
    while (i < size && is_prefix(bytes[i])) ++i;
    // FF D8 has mod 3 and reg 3 and matches; FF 18 has mod 0, a memory operand, and does not.
    if (i + 1 >= size || bytes[i] != 0xFF || bytes[i + 1] >> 6 != 3) return false;
    int operation = bytes[i + 1] >> 3 & 7;
    return operation == 3 || operation == 5;
}

std::string after_core_gave_up(MachineState& m)
{
    m.hook_stop.reset();
    Registers r = m.cpu->registers();
    // Scanned before renew_cpu, while m.cpu is still the core that gave up.
    m.untranslatable = untranslatable_in_block(*m.cpu, linear_address(r.cs, r.ip));
    if (!renew_cpu(m)) {
        m.pending = StopInfo{StopKind::error, kNoNewCore, r.cs, r.ip, 0};
    } else if (!m.untranslatable) {
        m.pending = StopInfo{StopKind::error, "The CPU core cannot run the code at " + at_text(r.cs, r.ip), r.cs, r.ip, 0};
    } else {
        m.restart_requested = true;  // nothing of the block ran: the run goes on from its start
        stop_at_untranslatable(m);
    }
    return "";
}

void stop_at_untranslatable(MachineState& m)
{
    if (!m.untranslatable || m.pending || !m.cpu) return;
    Registers r = m.cpu->registers();
    // Compared as linear addresses, so 1000:0010 and 1001:0000 count as the same place.
    if (linear_address(r.cs, r.ip) != *m.untranslatable) return;
    m.pending = StopInfo{StopKind::error, "Invalid instruction at " + at_text(r.cs, r.ip), r.cs, r.ip, 0};
    m.pending->explanation = explain(StopTrouble::invalid_instruction);
}
