#include "emulator/speaker.h"

#include <algorithm>

#include "emulator/emulated_time.h"
#include "emulator/machine_state.h"

namespace {

constexpr uint32_t kBellPeriod = 1331;                 // 896 Hz
constexpr uint64_t kBellLength = kPitHz * 31 / 64;     // as the BIOS times it
constexpr size_t kMaxEvents = 1 << 20;                 // a host that never takes them loses the oldest

void record(MachineState& m, const SpeakerEvent& e)
{
    SpeakerState& s = m.speaker;
    if (!s.recording) return;
    if (s.events.size() >= kMaxEvents) s.events.erase(s.events.begin(), s.events.begin() + kMaxEvents / 2);
    s.events.push_back(e);
}

void record_port_state(MachineState& m)
{
    SpeakerState& s = m.speaker;
    const PitChannel& c = s.pit[2];
    record(m, SpeakerEvent{pit_time(m), SpeakerSource::port, (s.port_61 & 1) != 0, (s.port_61 & 2) != 0, c.reload,
                           c.start});
}

// The count a channel shows now: it runs down from the reload value once per timer clock.
uint16_t current_count(MachineState& m, const PitChannel& c)
{
    uint64_t elapsed = pit_time(m) - std::min(pit_time(m), c.start);
    return uint16_t(c.reload - elapsed % c.reload);
}

// Channel 2's output: high in the first half of each period of its square wave, and high
// while its gate is closed.
bool channel_2_high(MachineState& m)
{
    const PitChannel& c = m.speaker.pit[2];
    if (!(m.speaker.port_61 & 1)) return true;
    uint64_t elapsed = pit_time(m) - std::min(pit_time(m), c.start);
    return elapsed % c.reload < c.reload / 2;
}

void control_word(MachineState& m, uint8_t value)
{
    uint8_t channel = value >> 6;
    if (channel == 3) return;  // read-back: only on later chips
    PitChannel& c = m.speaker.pit[channel];
    uint8_t access = (value >> 4) & 3;
    if (access == 0) {
        c.latch = current_count(m, c);
        c.read_high_next = false;
        return;
    }
    c.access = access;
    c.mode = (value >> 1) & 7;
    c.high_next = false;
    c.read_high_next = false;
}

void load_count(MachineState& m, uint8_t channel, uint8_t value)
{
    PitChannel& c = m.speaker.pit[channel];
    uint32_t count = value;
    if (c.access == 2) count = uint32_t(value) << 8;
    if (c.access == 3) {
        c.high_next = !c.high_next;
        if (c.high_next) {
            c.low_byte = value;
            return;  // the count takes effect with its high byte
        }
        count = c.low_byte | uint32_t(value) << 8;
    }
    c.reload = count ? count : 65536;
    c.start = pit_time(m);
    if (channel == 2) record_port_state(m);
}

uint8_t read_count(MachineState& m, uint8_t channel)
{
    PitChannel& c = m.speaker.pit[channel];
    uint16_t value = c.latch ? *c.latch : current_count(m, c);
    bool high = c.access == 2 || (c.access == 3 && c.read_high_next);
    if (c.access == 3) c.read_high_next = !c.read_high_next;
    if (c.latch && (c.access != 3 || !c.read_high_next)) c.latch.reset();
    return high ? uint8_t(value >> 8) : uint8_t(value);
}

}  // namespace

void ring_bell(MachineState& m)
{
    SpeakerState& s = m.speaker;
    uint64_t start = std::max(pit_time(m), s.bell_until);
    s.bell_until = start + kBellLength;
    record(m, SpeakerEvent{start, SpeakerSource::bell, true, true, kBellPeriod, start});
    record(m, SpeakerEvent{s.bell_until, SpeakerSource::bell, false, false, kBellPeriod, start});
}

bool is_speaker_port(uint16_t port)
{
    return (port >= 0x40 && port <= 0x43) || port == 0x61;
}

uint8_t speaker_port_in(MachineState& m, uint16_t port)
{
    if (port == 0x61) {
        m.speaker.refresh = !m.speaker.refresh;
        return uint8_t((m.speaker.port_61 & 0x0F) | (m.speaker.refresh ? 0x10 : 0) | (channel_2_high(m) ? 0x20 : 0));
    }
    if (port == 0x43) return 0xFF;  // write-only
    return read_count(m, uint8_t(port - 0x40));
}

void speaker_port_out(MachineState& m, uint16_t port, uint8_t value)
{
    if (port == 0x61) {
        bool changed = ((m.speaker.port_61 ^ value) & 3) != 0;
        bool gate_opened = (value & 1) && !(m.speaker.port_61 & 1);
        m.speaker.port_61 = value;
        if (gate_opened) m.speaker.pit[2].start = pit_time(m);  // the wave starts with its gate
        if (changed) record_port_state(m);
        return;
    }
    if (port == 0x43) return control_word(m, value);
    load_count(m, uint8_t(port - 0x40), value);
}
