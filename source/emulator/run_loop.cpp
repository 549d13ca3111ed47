#include "emulator/run_loop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "emulator/core_failure.h"
#include "emulator/cpu_hooks.h"
#include "emulator/fault_words.h"
#include "emulator/keyboard_delivery.h"
#include "emulator/memory_map.h"
#include "emulator/translation_bound.h"

namespace {

std::string address_text(uint16_t cs, uint16_t ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", cs, ip);
    return text;
}

constexpr uint64_t kInterruptRetry = 1;  // one block at a time until IF is set again

bool in_stub_area(uint32_t linear)
{
    return linear >= kRomStart && linear < kRomStart + kStubArea;
}

StopInfo fault(MachineState& m, const std::string& what)
{
    Registers r = m.cpu->registers();
    return StopInfo{StopKind::error, fault_message(what, address_text(r.cs, r.ip)), r.cs, r.ip, 0};
}

// The timer's IRQ0 is raised once per tick of emulated time; one stays pending at most.
void advance_timer(MachineState& m)
{
    if (m.instructions_per_tick == 0 || m.clock < m.next_tick) return;
    m.timer_irq_pending = true;
    uint64_t behind = (m.clock - m.next_tick) / m.instructions_per_tick + 1;
    m.next_tick += behind * m.instructions_per_tick;
}

bool interrupt_waiting(MachineState& m)
{
    return m.timer_irq_pending || key_code_due(m);
}

// One hardware interrupt when interrupts are on: the timer first, then the keyboard.
void deliver_interrupts(MachineState& m)
{
    if (!(m.cpu->flags() & flag_interrupt)) return;
    if (m.timer_irq_pending) {
        m.timer_irq_pending = false;
        m.cpu->enter_interrupt(0x08);
        return;
    }
    if (!key_code_due(m)) return;
    take_key_code(m);
    m.cpu->enter_interrupt(0x09);
}

std::optional<StopInfo> stack_overrun(MachineState& m)
{
    Registers r = m.cpu->registers();
    std::optional<std::string> message = stack_overrun_message(m, r.ss, r.sp);
    if (!message) return std::nullopt;
    return StopInfo{StopKind::error, *message, r.cs, r.ip, 0};
}

bool just_halted(const MachineState& m)
{
    Registers r = m.cpu->registers();
    return m.cpu->byte_at(linear_address(r.cs, uint16_t(r.ip - 1))) == 0xF4;
}

// After a stop in a code hook, IP holds the linear address; it is put back as an offset.
void settle_instruction_pointer(MachineState& m)
{
    if (!m.hook_stop) return;
    uint16_t cs = m.cpu->cs();
    m.cpu->set_cs_ip(cs, uint16_t(*m.hook_stop - uint64_t(cs) * 16));
    m.hook_stop.reset();
}

std::string run_cpu(MachineState& m)
{
    ++m.cpu_starts;
    m.stopping = false;
    std::string error = m.cpu->run();
    if (error == Cpu::kCoreGaveUp) error = after_core_gave_up(m);
    settle_instruction_pointer(m);
    stop_at_untranslatable(m);
    return error;
}

}  // namespace

std::optional<std::string> stack_overrun_message(const MachineState& m, uint16_t ss, uint16_t sp)
{
    // The part of memory the stack must never reach: the program's code and data below its stack.
    if (!m.program.stack_check) return std::nullopt;
    uint32_t top = linear_address(ss, sp);
    uint32_t start = m.program.image_base, end = start + uint32_t(m.program.image_size);
    if (m.program.stack_base > start && m.program.stack_base < end) end = m.program.stack_base;
    if (top < start || top >= end) return std::nullopt;
    return "Stack overflow: the stack (SS:SP = " + address_text(ss, sp) + ") has run into the program's code and data";
}

StopInfo conclude(MachineState& m, StopInfo stop)
{
    m.pending.reset();
    m.deliver_now = false;
    if (m.cpu && stop.kind != StopKind::exited && stop.kind != StopKind::waiting_for_key &&
        stop.kind != StopKind::error) {
        stop.cs = m.cpu->cs();
        stop.ip = m.cpu->ip();
    }
    m.last = stop;
    return stop;
}

StopInfo run_slice(MachineState& m, uint64_t budget)
{
    m.counting_blocks = true;
    disarm_step_hook(m);
    uint64_t end = m.clock + budget;
    for (;;) {
        if (auto lost = keep_translations_bounded(m)) return conclude(m, *lost);
        if (m.pause_requested.exchange(false)) return conclude(m, {StopKind::paused, "Paused"});
        advance_timer(m);
        deliver_interrupts(m);
        if (auto overrun = stack_overrun(m)) return conclude(m, *overrun);
        if (m.clock >= end) return conclude(m, {StopKind::slice_done, ""});
        m.clock_limit = m.instructions_per_tick ? std::min(end, m.next_tick) : end;
        // An interrupt held back by IF = 0 goes in as soon as the program allows it again.
        if (interrupt_waiting(m)) m.clock_limit = std::min(m.clock_limit, m.clock + kInterruptRetry);
        m.clock_limit = std::min(m.clock_limit, m.clock + instructions_until_size_check(m));
        m.limit_hit = false;
        uint64_t before = m.executed;
        std::string error = run_cpu(m);
        m.skip_breakpoint.reset();
        if (m.pending) return conclude(m, *m.pending);
        if (!error.empty()) return conclude(m, fault(m, error));
        if (std::exchange(m.output_waiting, false)) return conclude(m, {StopKind::slice_done, ""});
        if (m.deliver_now) {
            m.deliver_now = false;
            continue;
        }
        if (m.limit_hit || m.pause_requested || m.restart_requested) {
            m.restart_requested = false;
            continue;
        }
        if (just_halted(m)) {
            if (!(m.cpu->flags() & flag_interrupt))
                return conclude(m, {StopKind::halted, "HLT with interrupts off: the CPU has stopped for good at " +
                                                          address_text(m.cpu->cs(), uint16_t(m.cpu->ip() - 1))});
            // HLT waits for the next interrupt: the time until the next tick passes at once.
            if (m.instructions_per_tick == 0) return conclude(m, {StopKind::slice_done, ""});
            m.clock = std::max(m.clock, std::min(end, m.next_tick));
            continue;
        }
        if (m.executed == before) return conclude(m, fault(m, "it did not run"));
    }
}

StopInfo run_one(MachineState& m)
{
    if (auto lost = keep_translations_bounded(m)) return conclude(m, *lost);
    m.counting_blocks = false;
    arm_step_hook(m);
    auto one = [&m] {
        m.step_seen = 0;
        return run_cpu(m);
    };
    // The BIOS/DOS code in the ROM stubs belongs to the step around it: a service with its
    // IRET, the keyboard interrupt that brings a key the service waits for, and a hardware
    // interrupt that comes before the step.
    auto through_stubs = [&](std::string& error) {
        for (int guard = 0;
             guard < 64 && error.empty() && !m.pending && in_stub_area(linear_address(m.cpu->cs(), m.cpu->ip()));
             ++guard) {
            if (m.deliver_now) {
                m.deliver_now = false;
                deliver_interrupts(m);
            }
            error = one();
        }
    };
    advance_timer(m);
    deliver_interrupts(m);
    std::string error;
    through_stubs(error);
    bool halt = false;
    if (error.empty() && !m.pending) {
        Registers r = m.cpu->registers();
        m.skip_breakpoint = linear_address(r.cs, r.ip);
        halt = m.cpu->byte_at(*m.skip_breakpoint) == 0xF4;
        error = one();
        ++m.executed;
        ++m.clock;
        through_stubs(error);
    }
    m.skip_breakpoint.reset();
    m.deliver_now = false;
    m.restart_requested = false;
    if (m.pending) return conclude(m, *m.pending);
    if (!error.empty()) return conclude(m, fault(m, error));
    if (halt && !(m.cpu->flags() & flag_interrupt))
        return conclude(m, {StopKind::halted, "HLT with interrupts off: the CPU has stopped for good at " +
                                                  address_text(m.cpu->cs(), uint16_t(m.cpu->ip() - 1))});
    return conclude(m, {StopKind::step_done, ""});
}
