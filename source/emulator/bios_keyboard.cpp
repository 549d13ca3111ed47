// INT 16h (the program asks for keys) and the default INT 09h (a key arrives).
#include "emulator/keyboard_delivery.h"
#include "emulator/memory_map.h"
#include "emulator/service_call.h"

namespace {

constexpr uint32_t kShiftFlags = 0x417;
constexpr uint32_t kShiftFlags2 = 0x418;
// A program that polls this often in a row, with nothing printed and little done between,
// while no key is left, waits for one for good.
constexpr int kPollsBeforeWaiting = 64;
constexpr uint64_t kWorkBetweenPolls = 20000;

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
    if (!key && key_coming(call.m.keyboard)) return call.wait_for_key();
    if (!key && poll_found_nothing(call)) return;
    call.set_returned_flag(flag_zero, !key);
    if (key) call.r.ax = key->word();
    call.finish();
}

// AH=12h: AL the shift flags, AH which of Ctrl and Alt (left ones: the keys typed here) are down.
void extended_shift_flags(ServiceCall& call)
{
    uint8_t flags = call.cpu.byte_at(kShiftFlags);
    uint8_t held = call.cpu.byte_at(kShiftFlags2);
    uint8_t high = uint8_t((flags & kShiftFlagCtrl ? 0x01 : 0) | (flags & kShiftFlagAlt ? 0x02 : 0) | (held & 0x70));
    call.r.ax = uint16_t(high << 8 | flags);
    call.finish();
}

}  // namespace

bool poll_found_nothing(ServiceCall& call)
{
    KeyboardState& k = call.m.keyboard;
    if (!call.m.keys_final) return false;
    bool busy = call.m.clock - k.last_empty_poll > kWorkBetweenPolls || call.m.output.size() != k.output_at_poll;
    k.empty_polls = busy ? 1 : k.empty_polls + 1;
    k.last_empty_poll = call.m.clock;
    k.output_at_poll = call.m.output.size();
    if (k.empty_polls < kPollsBeforeWaiting) return false;
    k.empty_polls = 0;
    call.stop_with(StopKind::waiting_for_key, "Waiting for a key (the program polls for one)");
    return true;
}

void keyboard_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x00:
    case 0x10: return read_key(call);
    case 0x01:
    case 0x11: return peek_key(call);
    case 0x02: call.set_al(call.cpu.byte_at(kShiftFlags)); return call.finish();
    case 0x12: return extended_shift_flags(call);
    default: return call.not_emulated();
    }
}

void keyboard_irq(ServiceCall& call)
{
    const ScanEvent& e = call.m.keyboard.delivered;
    if (uint8_t flag = shift_flag_of(e.code)) {
        uint8_t flags = call.cpu.byte_at(kShiftFlags);
        call.cpu.write_byte(kShiftFlags, e.code & 0x80 ? uint8_t(flags & ~flag) : uint8_t(flags | flag));
        // 0040:0018 bits 0 and 1: the left Ctrl and Alt keys are down.
        uint8_t held = flag == kShiftFlagCtrl ? 0x01 : flag == kShiftFlagAlt ? 0x02 : 0;
        uint8_t flags2 = call.cpu.byte_at(kShiftFlags2);
        call.cpu.write_byte(kShiftFlags2, e.code & 0x80 ? uint8_t(flags2 & ~held) : uint8_t(flags2 | held));
    }
    if (e.buffered) bios_key_buffer_put(call.cpu, *e.buffered);
    call.finish();
}
