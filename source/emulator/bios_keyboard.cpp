// INT 16h (the program asks for keys) and the default INT 09h (a key arrives).
#include "emulator/memory_map.h"
#include "emulator/service_call.h"

namespace {

constexpr uint32_t kShiftFlags = 0x417;

void read_key(ServiceCall& call)
{
    std::optional<KeyPress> key = bios_key_buffer_peek(call.cpu);
    if (!key) return call.wait_for_key();
    bios_key_buffer_drop(call.cpu);
    call.r.ax = key->word();
    call.finish();
}

void peek_key(ServiceCall& call)
{
    std::optional<KeyPress> key = bios_key_buffer_peek(call.cpu);
    // A key pressed on the host but not yet delivered is brought in first.
    if (!key && !call.m.keyboard.queue.empty()) return call.wait_for_key();
    call.set_returned_flag(flag_zero, !key);
    if (key) call.r.ax = key->word();
    call.finish();
}

}  // namespace

void keyboard_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x00:
    case 0x10: return read_key(call);
    case 0x01:
    case 0x11: return peek_key(call);
    case 0x02:
    case 0x12: call.set_al(call.cpu.byte_at(kShiftFlags)); return call.finish();
    default: return call.not_emulated();
    }
}

void keyboard_irq(ServiceCall& call)
{
    // Releases (bit 7 of the scan code) carry no character for the buffer.
    KeyboardState& k = call.m.keyboard;
    if (!(k.port_60 & 0x80)) bios_key_buffer_put(call.cpu, k.current);
    call.finish();
}
