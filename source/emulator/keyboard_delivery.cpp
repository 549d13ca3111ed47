#include "emulator/keyboard_delivery.h"

#include <algorithm>

#include "emulator/memory_map.h"

bool bios_keyboard_handler(const Cpu& cpu)
{
    return cpu.word_at(0x09 * 4) == 0x09 * kStubSize && cpu.word_at(0x09 * 4 + 2) == kRomSegment;
}

bool key_coming(const KeyboardState& k)
{
    return !k.queue.empty() ||
           std::any_of(k.codes.begin(), k.codes.end(), [](const ScanEvent& e) { return e.buffered.has_value(); });
}

bool key_code_due(MachineState& m)
{
    KeyboardState& k = m.keyboard;
    if (k.codes.empty() && k.queue.empty()) return false;
    if (k.demanded) return true;
    bool own_handler = !bios_keyboard_handler(*m.cpu);
    if (!own_handler && !k.port_read) return !k.codes.empty();  // the rest of a key a service took
    if (pit_time(m) < k.next_code_time) return false;
    // The BIOS handler fills its buffer: a long script waits until the program has read it.
    return own_handler || !k.codes.empty() || !bios_key_buffer_peek(*m.cpu);
}

void take_key_code(MachineState& m)
{
    KeyboardState& k = m.keyboard;
    if (k.codes.empty() && !k.queue.empty()) {
        for (const ScanEvent& e : scan_events_for(k.queue.front())) k.codes.push_back(e);
        k.queue.pop_front();
    }
    if (k.codes.empty()) return;
    k.delivered = k.codes.front();
    k.codes.pop_front();
    k.port_60 = k.delivered.code;
    // Three quarters of a tick: the next code comes with the next tick of the timer.
    k.next_code_time = pit_time(m) + kPitPerTick * 3 / 4;
    if (k.delivered.buffered) k.demanded = false;
}
