#pragma once
// The PC speaker: channel 2 of the timer chip (ports 42h, 43h) makes a square wave, port 61h
// lets it through (bit 0, the gate) and switches the speaker (bit 1); the BIOS rings the bell
// for BEL. Changes are recorded, with their emulated time, for the host to play or write.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct MachineState;

enum class SpeakerSource : uint8_t { port, bell };

// The state of one source of sound from `time` on (timer clocks, see emulated_time.h).
struct SpeakerEvent {
    uint64_t time = 0;
    SpeakerSource source = SpeakerSource::port;
    bool gate = false;    // the square wave runs (the bell: it rings)
    bool data = false;    // the speaker is switched on
    uint32_t period = 0;  // of the square wave, in timer clocks
    uint64_t phase = 0;   // when the wave's period began
    bool operator==(const SpeakerEvent&) const = default;
};

struct PitChannel {
    uint32_t reload = 65536;  // a count of 0 means 65536
    uint8_t mode = 3;
    uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool high_next = false;  // the next byte written is the high one
    uint8_t low_byte = 0;
    bool read_high_next = false;
    std::optional<uint16_t> latch;
    uint64_t start = 0;  // when the count was loaded
};

struct SpeakerState {
    std::array<PitChannel, 3> pit{};
    uint8_t port_61 = 0;
    bool refresh = false;  // bit 4 of port 61h flips on every read, so waits on it end
    uint64_t bell_until = 0;
    bool recording = false;
    std::vector<SpeakerEvent> events;  // recorded and not yet taken
};

// The BIOS bell: 896 Hz for 31/64 of a second, after any bell still ringing.
void ring_bell(MachineState& m);
// Ports 40h-43h (the timer chip) and 61h; other ports are not the speaker's.
bool is_speaker_port(uint16_t port);
uint8_t speaker_port_in(MachineState& m, uint16_t port);
void speaker_port_out(MachineState& m, uint16_t port, uint8_t value);
