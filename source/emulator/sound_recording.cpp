#include "emulator/sound_recording.h"

#include <algorithm>

SoundRecording::SoundRecording(Machine& machine) : machine_(machine)
{
    machine_.record_sound(true);
}

void SoundRecording::collect()
{
    renderer_.add(machine_.take_sound());
    std::vector<int16_t> more = renderer_.render_until(machine_.emulated_time());
    samples_.insert(samples_.end(), more.begin(), more.end());
}

std::string SoundRecording::write(const std::string& path)
{
    collect();
    std::vector<int16_t> rest = renderer_.render_until(std::max(machine_.emulated_time(), renderer_.last_event_time()));
    samples_.insert(samples_.end(), rest.begin(), rest.end());
    return write_wav(path, samples_, kSoundSampleRate);
}
