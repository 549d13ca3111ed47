#pragma once
// Everything a machine's speaker plays, as samples, for a WAV file: collect() after every run
// slice, write() at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/machine.h"
#include "emulator/speaker_render.h"

constexpr int kSoundSampleRate = 22050;

class SoundRecording {
public:
    explicit SoundRecording(Machine& machine);
    void collect();
    // Renders to the end of the run (or of the last bell) and writes the WAV; "" or why not.
    std::string write(const std::string& path);
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    Machine& machine_;
    SpeakerRenderer renderer_{kSoundSampleRate};
    std::vector<int16_t> samples_;
};
