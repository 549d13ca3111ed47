/*
 * Answers the interrupts that reach the ROM stubs. call_service copies the CPU's registers into r,
 * checks the caller's stack and picks a handler by vector. A handler works on r and finish()
 * writes it to the CPU; one that ends the run leaves a stop in m.pending, usually through
 * stop_with(), and the run loop collects it once the CPU has stopped. The interrupt's frame must
 * stay at r.ss:r.sp meanwhile, with IP at SP, CS at SP+2 and FLAGS at SP+4, because the caller's
 * address and the returned flags are reached through it.
 */
#include "emulator/service_call.h"

#include <algorithm>
#include <cstdio>

#include "emulator/cpu_8086.h"
#include "emulator/keyboard_delivery.h"
#include "emulator/memory_map.h"
#include "emulator/run_loop.h"
#include "emulator/stop_explanation.h"

// m.cpu must already exist, as it is dereferenced here. r is a snapshot, so changes to it reach
// the CPU only when written back.
ServiceCall::ServiceCall(MachineState& machine, uint8_t vec)
    : m(machine), cpu(*machine.cpu), vector(vec), r(machine.cpu->registers())
{
}

void ServiceCall::set_returned_flag(FlagBit bit, bool on)
{
    // A change to r.flags would be lost, since the stub's IRET loads FLAGS from the stack. The
    // offset is cut to 16 bits so that the frame wraps inside its segment: SP = FFFC finds FLAGS
    // at SS:0000.
    uint32_t at = linear_address(r.ss, uint16_t(r.sp + 4));
    uint16_t flags = cpu.word_at(at);
    cpu.write_word(at, on ? uint16_t(flags | bit) : uint16_t(flags & ~bit));
}

uint16_t ServiceCall::caller_cs() const
{
    return cpu.word_at(linear_address(r.ss, uint16_t(r.sp + 2)));
}

// Reads the code before the return address to tell the cases apart. With CD 21 at 0100:0105 the
// stacked IP is 0107; the two bytes before it match INT and this vector, so the result is 0105.
uint16_t ServiceCall::caller_ip() const
{
    uint16_t back = cpu.word_at(linear_address(r.ss, r.sp));
    uint16_t cs = caller_cs();
    // A software interrupt returns past its INT n (or INT3); a fault or an IRQ returns to the
    // instruction it interrupted.
    if (cpu.byte_at(linear_address(cs, uint16_t(back - 2))) == 0xCD &&
        cpu.byte_at(linear_address(cs, uint16_t(back - 1))) == vector)
        return uint16_t(back - 2);
    if (vector == 3 && cpu.byte_at(linear_address(cs, uint16_t(back - 1))) == 0xCC) return uint16_t(back - 1);
    return back;
}

std::string ServiceCall::caller_address() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", caller_cs(), caller_ip());
    return text;
}

// Accepts the CPU's last recorded divide error only when it lies 1 to 15 bytes before the return
// address in the same segment, so that an older one is not blamed for a plain INT 0. Recorded at
// 0110 with a return to 0112, back is 2 and it is accepted; recorded at 0120, back wraps to FFF2
// and it is refused.
std::pair<uint16_t, uint16_t> ServiceCall::divide_error_at() const
{
    auto at = cpu.last_divide_error();
    uint16_t back = uint16_t(caller_ip() - (at ? at->second : 0));
    if (!at || at->first != caller_cs() || back == 0 || back > 15) return {caller_cs(), caller_ip()};
    return *at;
}

// Undoes the interrupt without an IRET: SP+6 drops the three stacked words, and IP goes to the INT
// itself instead of past it. stopped_ then keeps a later finish() from putting the stub's
// registers back.
void ServiceCall::stop_with(StopKind kind, const std::string& message, int exit_code)
{
    Registers back = r;
    back.ip = caller_ip();
    back.cs = caller_cs();
    back.flags = cpu.word_at(linear_address(r.ss, uint16_t(r.sp + 4)));
    back.sp = uint16_t(r.sp + 6);
    cpu.set_registers(back);
    m.pending = StopInfo{kind, message, back.cs, back.ip, exit_code};
    m.stopping = true;
    cpu.request_stop();
    stopped_ = true;
}

// Has to follow the call that made the stop: with nothing pending, the text is dropped.
void ServiceCall::explain_stop(std::string explanation, std::optional<uint32_t> culprit)
{
    if (!m.pending) return;
    m.pending->explanation = std::move(explanation);
    if (culprit) m.pending->culprit = culprit;
}

void ServiceCall::not_emulated()
{
    char text[64];
    if (vector == 0x10 || vector == 0x16 || vector == 0x21 || vector == 0x15 || vector == 0x1A)
        std::snprintf(text, sizeof text, "INT %02Xh AH=%02Xh is not emulated", vector, ah());
    else if (vector == 0x33) std::snprintf(text, sizeof text, "INT 33h AX=%04Xh is not emulated", r.ax);
    else std::snprintf(text, sizeof text, "INT %02Xh is not emulated", vector);
    const Registers caller = r;
    stop_with(StopKind::error, std::string(text) + " (at " + caller_address() + ")");
    explain_stop(explain_missing_service(vector, caller));
}

void ServiceCall::exit_program(int code)
{
    m.dos.last_exit_code = uint8_t(code);
    char text[48];
    std::snprintf(text, sizeof text, "The program ended with exit code %d", code);
    stop_with(StopKind::exited, text, code);
}

void ServiceCall::wait_for_key()
{
    // The BIOS waits with interrupts on: the timer goes on ticking and the keyboard
    // interrupt can bring the key. The stub (this INT3) runs again afterwards.
    r.ip = uint16_t(r.ip - 1);
    r.flags = uint16_t(r.flags | flag_interrupt);
    waiting_ = true;
    finish();
    if (key_coming(m.keyboard)) {
        // With a key on its way no stop is reported: deliver_now makes the run loop deliver
        // interrupts and then enter the stub again.
        m.keyboard.demanded = true;
        m.deliver_now = true;
    } else {
        // The CPU stays in the stub while the stop names the calling INT. conclude() does not
        // overwrite CS:IP for this kind of stop, so the address given here is kept.
        m.pending = StopInfo{StopKind::waiting_for_key, "Waiting for a key", caller_cs(), caller_ip(), 0};
    }
    m.stopping = true;
    cpu.request_stop();
}

void ServiceCall::finish()
{
    if (!stopped_) cpu.set_registers(r);
}

namespace {

// Differs from stop_with() in where IP ends up: for CC at 0100:0105 the message names 0105, but
// the CPU is left at 0106.
void breakpoint_interrupt(ServiceCall& call)
{
    // Leaves the CPU after the INT3 so that going on continues the program.
    uint16_t cs = call.caller_cs(), ip = call.caller_ip();
    Registers back = call.r;
    back.ip = call.cpu.word_at(linear_address(call.r.ss, call.r.sp));
    back.cs = cs;
    back.flags = call.cpu.word_at(linear_address(call.r.ss, uint16_t(call.r.sp + 4)));
    back.sp = uint16_t(call.r.sp + 6);
    call.cpu.set_registers(back);
    char text[48];
    std::snprintf(text, sizeof text, "INT 3 (breakpoint) at %04X:%04X", cs, ip);
    call.m.pending = StopInfo{StopKind::breakpoint, text, back.cs, back.ip, 0};
    call.m.stopping = true;
    call.cpu.request_stop();
}

void divide_error(ServiceCall& call)
{
    const auto [cs, ip] = call.divide_error_at();
    char text[80];
    std::snprintf(text, sizeof text, "Divide error (division by zero or a quotient too large) at %04X:%04X", cs, ip);
    call.stop_with(StopKind::error, text);
    // The CPU is back in the caller's registers, as the dividing instruction found them.
    const Registers r = call.cpu.registers();
    const uint32_t at = linear_address(cs, ip);
    uint8_t bytes[16];
    call.cpu.read(at, bytes, sizeof bytes);
    const Instruction8086 insn = decode_8086(bytes);
    const bool word = insn.opcode == 0xF7;
    // AAM (D4) carries its divisor as an immediate byte; otherwise it comes from the register or
    // memory operand, 16 bits wide for F7. It stays 0 when the instruction has no such operand.
    uint16_t divisor = insn.opcode == 0xD4 ? insn.immediate : 0;
    if (insn.register_operand()) divisor = register_value(r, insn.rm, word);
    else if (insn.has_modrm) {
        const uint32_t operand = operand_address(insn, r);
        divisor = word ? call.cpu.word_at(operand) : call.cpu.byte_at(operand);
    }
    call.explain_stop(explain_divide_error(bytes, r, divisor), at);
}

void reboot(ServiceCall& call)
{
    if (call.m.program.kind != ProgramKind::boot) return call.not_emulated();
    // Reads the boot sector again and starts it as the BIOS does.
    const std::vector<uint8_t>& sector = call.m.program.bytes;
    // A sector shorter than 512 bytes leaves the memory after it as it was.
    call.cpu.write(0x7C00, sector.data(), std::min<size_t>(sector.size(), 512));
    call.r = Registers{};
    call.r.cs = 0;
    call.r.ip = 0x7C00;
    call.r.sp = 0x7C00;
    call.r.flags = 0x0202;
    call.cpu.set_registers(call.r);
    // Tells run_slice to go round again; otherwise it would go on to test this stop for a HLT or a
    // CPU that did not run.
    call.m.restart_requested = true;
    call.m.stopping = true;
    call.cpu.request_stop();  // the CPU must pick up the new CS:IP
}

// Read from memory at each call, so a program that changes the BIOS data area gets its own value
// back.
void equipment(ServiceCall& call)
{
    call.r.ax = call.cpu.word_at(kBdaEquipment);
    call.finish();
}

void memory_size(ServiceCall& call)
{
    call.r.ax = call.cpu.word_at(kBdaMemorySize);
    call.finish();
}

void fast_output(ServiceCall& call)
{
    teletype(call.m, call.al());
    call.finish();
}

}  // namespace

void call_service(MachineState& m, uint8_t vector)
{
    ServiceCall call(m, vector);
    // SP+6 is the caller's SP before the interrupt pushed its three words: FFF8 in the stub means
    // FFFE is checked. This comes before the dispatch, so no service runs on an overrun stack.
    if (auto overrun = stack_overrun_message(m, call.r.ss, uint16_t(call.r.sp + 6))) {
        call.stop_with(StopKind::error, *overrun);
        return call.explain_stop(explain(StopTrouble::stack_overflow));
    }
    switch (vector) {
    case 0x00: return divide_error(call);
    case 0x03: return breakpoint_interrupt(call);
    case 0x08: return timer_irq(call);
    case 0x09: return keyboard_irq(call);
    case 0x10: return video_service(call);
    case 0x11: return equipment(call);
    case 0x12: return memory_size(call);
    case 0x15: return system_service(call);
    case 0x16: return keyboard_service(call);
    case 0x19: return reboot(call);
    case 0x1A: return clock_service(call);
    case 0x20: return end_from_psp(call);
    case 0x21: return dos_service(call);
    case 0x29: return fast_output(call);
    case 0x33: return mouse_service(call);
    // Interrupts whose default handler does nothing: the stub's IRET returns at once.
    case 0x01:
    case 0x02:
    case 0x04:
    case 0x05:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x1B:
    case 0x1C:
    case 0x22:
    case 0x23:
    case 0x24:
    // No finish() is needed, because r was not changed.
    case 0x28: return;
    default: return call.not_emulated();
    }
}

// The offset wraps inside the segment, so FFFF is followed by 0000. Without a NUL in the first 128
// bytes the text is cut there, and the caller gets no sign of it.
std::string asciiz_at(const Cpu& cpu, uint16_t segment, uint16_t offset)
{
    std::string s;
    for (uint16_t i = 0; i < 128; ++i) {
        char c = char(cpu.byte_at(linear_address(segment, uint16_t(offset + i))));
        if (c == 0) break;
        s += c;
    }
    return s;
}
