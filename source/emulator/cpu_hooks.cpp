/*
 * Steers a Unicorn engine through callbacks that all share one MachineState. While blocks are
 * counted, a block's instructions go on the clock as it starts, and stop_before takes back those
 * that did not run. A callback that ends the run sets stopping before it asks the engine to stop,
 * so the block and code hooks still called on the way out change nothing. Arming or removing a
 * code hook also drops translated blocks, because the calls to hooks are part of the translation.
 */
#include "emulator/cpu_hooks.h"

#include <unicorn/unicorn.h>

#include <cstdio>
#include <vector>

#include "emulator/instruction_info.h"
#include "emulator/io_ports.h"
#include "emulator/memory_map.h"
#include "emulator/service_call.h"
#include "emulator/stop_explanation.h"
#include "emulator/vector_table_code.h"

namespace {

// The engine keeps this raw pointer from uc_hook_add, so the MachineState must not move or die
// while its hooks are installed.
MachineState& state(void* user)
{
    return *static_cast<MachineState*>(user);
}

std::string address_text(uint16_t cs, uint16_t ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", cs, ip);
    return text;
}

// Instructions in the block, from a cache with one slot per hash: a colliding block simply
// replaces the entry. Address and size both go into the key, so the tail of a block measured by
// uncount_rest_of_block is a separate entry.
uint32_t block_length(MachineState& m, uint64_t address, uint32_t size)
{
    uint64_t key = address << 16 | (size & 0xFFFF);
    MachineState::BlockLength& slot = m.block_lengths[(address ^ address >> 12) % m.block_lengths.size()];
    if (slot.key == key) return slot.count;
    // The 16 extra bytes let the last instruction be decoded without running off the buffer.
    std::vector<uint8_t> bytes(size + 16);
    m.cpu->read(uint32_t(address), bytes.data(), bytes.size());
    uint32_t count = 0;
    for (size_t at = 0; at < size; ++count) at += instruction_length(bytes.data() + at, bytes.size() - at);
    slot = {key, count};
    return count;
}

// Counts each block as it starts; stops the CPU before a block once the clock has reached
// its limit (the next timer tick or the end of the budget) or a pause is asked for.
void on_block(uc_engine* uc, uint64_t address, uint32_t size, void* user)
{
    MachineState& m = state(user);
    if (!m.counting_blocks) return;
    if (m.stopping) return;
    if (m.clock >= m.clock_limit || m.pause_requested.load(std::memory_order_relaxed)) {
        // Nothing of the block has run, but Unicorn may leave IP further on (past a MOV
        // before a REP, say): the run loop puts it on the block's start.
        m.hook_stop = address;
        m.limit_hit = true;
        m.stopping = true;
        uc_emu_stop(uc);
        return;
    }
    // The BIOS in the ROM stubs is not the program's: its instructions are not counted.
    if (address >= kRomStart && address < kRomStart + kStubArea) return;
    // Counted in full before anything runs. The ROM stubs returned above, so block_start still
    // names the program's own last block while a service runs.
    uint32_t n = block_length(m, address, size);
    m.executed += n;
    m.clock += n;
    // Kept for transfer_before, which needs the block before this one when the failing address has
    // already started a block itself.
    m.previous_block_start = m.block_start;
    m.previous_block_size = m.block_size;
    m.block_start = address;
    m.block_size = size;
}

// Stopping before the instruction at linear: the rest of its block did not run.
void uncount_rest_of_block(MachineState& m, uint64_t linear)
{
    if (!m.counting_blocks || linear < m.block_start || linear >= m.block_start + m.block_size) return;
    // In a block of 10 instructions stopped before the 4th, the 7 from there on are taken back and
    // 3 stay counted.
    uint32_t rest = block_length(m, linear, uint32_t(m.block_start + m.block_size - linear));
    m.executed -= rest;
    m.clock -= rest;
}

// The cut to 16 bits also handles addresses wrapped at 1 MiB: with CS FFFF and linear 00010 the
// difference is -FFFE0, which gives offset 0020.
uint16_t offset_in_code_segment(MachineState& m, uint64_t linear)
{
    return uint16_t(linear - uint64_t(m.cpu->cs()) * 16);
}

// Fills m.pending before returning, so a caller may add an explanation and culprit to it
// afterwards.
void stop_before(MachineState& m, uc_engine* uc, uint64_t address, StopKind kind, const std::string& message)
{
    uncount_rest_of_block(m, address);
    m.hook_stop = address;
    m.pending = StopInfo{kind, message, m.cpu->cs(), offset_in_code_segment(m, address), 0};
    m.stopping = true;
    uc_emu_stop(uc);
}

void on_step(uc_engine* uc, uint64_t address, uint32_t, void* user)
{
    MachineState& m = state(user);
    // With step_seen starting at 0, the first instruction makes it 1 and runs; the second makes it
    // 2 and is stopped before it executes.
    if (m.stopping || ++m.step_seen < 2) return;
    m.hook_stop = address;
    m.stopping = true;
    uc_emu_stop(uc);
}

void on_breakpoint(uc_engine* uc, uint64_t address, uint32_t, void* user)
{
    MachineState& m = state(user);
    if (m.stopping) return;
    // Lets a run leave the breakpoint it stands on. The skip is used up here, so coming back to
    // the same address in a loop stops.
    if (m.skip_breakpoint == address) {
        m.skip_breakpoint.reset();
        return;
    }
    if (!m.breakpoints.count(uint32_t(address))) return;
    stop_before(m, uc, address, StopKind::breakpoint,
                "Breakpoint at " + address_text(m.cpu->cs(), offset_in_code_segment(m, address)));
}

void on_stop_at(uc_engine* uc, uint64_t address, uint32_t, void* user)
{
    MachineState& m = state(user);
    if (m.stopping || m.stop_at != address || m.skip_breakpoint == address) return;
    stop_before(m, uc, address, StopKind::step_done, "");
}

void on_vector_table(uc_engine* uc, uint64_t address, uint32_t, void* user)
{
    MachineState& m = state(user);
    if (m.stopping || vector_table_code_allowed(m, uint32_t(address))) return;
    stop_before(m, uc, address, StopKind::error,
                "The program jumped into the interrupt vector table at " +
                    address_text(m.cpu->cs(), offset_in_code_segment(m, address)) +
                    " (a vector or a return address was overwritten?)");
    m.pending->explanation = explain(StopTrouble::vector_table);
    m.pending->culprit = transfer_before(m, uint32_t(address));
}

void on_interrupt(uc_engine*, uint32_t number, void* user)
{
    MachineState& m = state(user);
    uint32_t at = linear_address(m.cpu->cs(), m.cpu->ip());
    // INT 3 is one byte and is reported with IP past it, so the trap itself lies one byte back.
    uint32_t trap = at - 1;
    if (number == 3 && trap >= kRomStart && trap < kRomStart + 0x10000) {
        uint32_t offset = trap - kRomStart;
        // The stub's position is the service number: a trap at kRomStart + 5 * kStubSize calls
        // service 5. A trap inside a stub rather than at its start is an error.
        if (offset < kStubArea && offset % kStubSize == 0) return call_service(m, uint8_t(offset / kStubSize));
        m.pending = StopInfo{StopKind::error,
                             "The program jumped into the ROM at " +
                                 address_text(m.cpu->cs(), uint16_t(m.cpu->ip() - 1)) + ", where no code is",
                             m.cpu->cs(), m.cpu->ip(), 0};
        m.pending->explanation = explain(StopTrouble::rom);
        m.pending->culprit = transfer_before(m, trap);
        m.stopping = true;
        m.cpu->request_stop();
        return;
    }
    m.cpu->take_interrupt(number);
}

uint32_t on_port_in(uc_engine*, uint32_t port, int, void* user)
{
    return port_in(state(user), uint16_t(port));
}

void on_port_out(uc_engine*, uint32_t port, int, uint32_t value, void* user)
{
    port_out(state(user), uint16_t(port), uint8_t(value));
}

// Unicorn's own flush of all blocks takes seconds; dropping the blocks of the address space
// page by page takes well under a millisecond.
void forget_translations(MachineState& m)
{
    uc_ctl_remove_cache(m.cpu->engine(), 0, kMappedTop);
}

// The hook's end is inclusive but the cache range's is exclusive, hence end + 1: a breakpoint at
// 12345 hooks just 12345 and drops blocks in 12345 to 12346.
size_t add_code_hook(MachineState& m, void* callback, uint64_t begin, uint64_t end)
{
    uc_hook hook = 0;
    uc_hook_add(m.cpu->engine(), &hook, UC_HOOK_CODE, callback, &m, begin, end);
    // Blocks translated before the hook would not call it.
    uc_ctl_remove_cache(m.cpu->engine(), begin, end + 1);
    return hook;
}

void remove_code_hook(MachineState& m, size_t hook, uint64_t begin)
{
    uc_hook_del(m.cpu->engine(), hook);
    uc_ctl_remove_cache(m.cpu->engine(), begin, begin + 1);
}

}  // namespace

std::optional<uint32_t> transfer_before(const MachineState& m, uint32_t failing)
{
    // Without block counting the step addresses serve instead; if this_step is already the failing
    // address, the step before it made the transfer.
    if (!m.counting_blocks) return failing == m.this_step ? m.previous_step : m.this_step;
    const bool in_block = failing >= m.block_start && failing < m.block_start + m.block_size;
    const uint64_t start = in_block ? m.previous_block_start : m.block_start;
    const uint32_t size = in_block ? m.previous_block_size : m.block_size;
    // No earlier block has been counted, so there is nothing to blame.
    if (size == 0) return std::nullopt;
    std::vector<uint8_t> bytes(size + 16);
    m.cpu->read(uint32_t(start), bytes.data(), bytes.size());
    size_t last = 0;
    // Instruction lengths are only known reading forwards, so the walk starts at the block's start
    // and keeps the last instruction's offset.
    for (size_t at = 0; at < size; at += instruction_length(bytes.data() + at, bytes.size() - at)) last = at;
    return uint32_t(start + last) & 0xFFFFF;
}

void install_hooks(MachineState& m)
{
    uc_engine* uc = m.cpu->engine();
    uc_hook hook;
    // A begin above the end (1, 0) makes Unicorn call the hook for every address.
    uc_hook_add(uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(&on_block), &m, 1, 0);
    uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&on_interrupt), &m, 1, 0);
    uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&on_port_in), &m, 1, 0, UC_X86_INS_IN);
    uc_hook_add(uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&on_port_out), &m, 1, 0, UC_X86_INS_OUT);
    uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&on_vector_table), &m, 0, kBiosDataEnd - 1);
}

void arm_breakpoints(MachineState& m)
{
    for (auto& [linear, hook] : m.breakpoints)
        hook = add_code_hook(m, reinterpret_cast<void*>(&on_breakpoint), linear, linear);
}

void arm_breakpoint(MachineState& m, uint32_t linear)
{
    // A second hook on the same address would overwrite the first one's handle, which could then
    // no longer be removed.
    if (m.breakpoints.count(linear)) return;
    // Without a CPU the address is stored with handle 0; arm_breakpoints hooks it once there is an
    // engine.
    m.breakpoints[linear] = m.cpu ? add_code_hook(m, reinterpret_cast<void*>(&on_breakpoint), linear, linear) : 0;
}

void disarm_breakpoint(MachineState& m, uint32_t linear)
{
    auto it = m.breakpoints.find(linear);
    if (it == m.breakpoints.end()) return;
    if (m.cpu) remove_code_hook(m, it->second, linear);
    m.breakpoints.erase(it);
}

void arm_step_hook(MachineState& m)
{
    if (m.step_hook) return;
    uc_hook hook = 0;
    uc_hook_add(m.cpu->engine(), &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&on_step), &m, 1, 0);
    // The hook covers all addresses, so every block has to be translated again.
    forget_translations(m);
    m.step_hook = hook;
}

void disarm_step_hook(MachineState& m)
{
    if (!m.step_hook) return;
    uc_hook_del(m.cpu->engine(), m.step_hook);
    forget_translations(m);
    m.step_hook = 0;
}

// Call disarm_stop_at before arming another target on the same engine, since the handle is
// overwritten.
void arm_stop_at(MachineState& m, uint32_t linear)
{
    m.stop_at = linear;
    m.stop_at_hook = add_code_hook(m, reinterpret_cast<void*>(&on_stop_at), linear, linear);
}

void disarm_stop_at(MachineState& m)
{
    if (!m.stop_at) return;
    // Needs the address still in stop_at, so the reset comes last.
    remove_code_hook(m, m.stop_at_hook, *m.stop_at);
    m.stop_at.reset();
}
