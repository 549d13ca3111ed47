#pragma once
// Turns the speaker's recorded changes into 16-bit mono samples: the speaker cone follows the
// square waves and the switch, and a filter takes away the level the cone rests at, so a
// speaker left switched on is silence, as on the PC.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "emulator/speaker.h"

class SpeakerRenderer {
public:
    explicit SpeakerRenderer(int sample_rate);
    int sample_rate() const { return rate_; }
    void add(const std::vector<SpeakerEvent>& events);  // later than those added before
    // The samples from the last rendered one up to emulated time `until` (timer clocks).
    std::vector<int16_t> render_until(uint64_t until);
    // Timer clocks of the last event added (the end of the last bell).
    uint64_t last_event_time() const { return last_event_; }

private:
    bool level(uint64_t time) const;

    int rate_;
    uint64_t rendered_ = 0;  // samples so far
    uint64_t last_event_ = 0;
    // Each source's events in time order (a bell's end is known ahead of the port's changes).
    std::deque<SpeakerEvent> port_pending_, bell_pending_;
    SpeakerEvent port_{}, bell_{};
    double previous_in_ = 0, previous_out_ = 0;
};

// A WAV file of 16-bit mono samples; "" or the reason it could not be written.
std::string write_wav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate);
