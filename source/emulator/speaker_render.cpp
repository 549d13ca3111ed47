#include "emulator/speaker_render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "emulator/emulated_time.h"

namespace {

constexpr double kAmplitude = 12000;
constexpr double kFilter = 0.995;  // the pole of the filter that takes the resting level away

bool square_high(const SpeakerEvent& e, uint64_t time)
{
    uint32_t period = e.period ? e.period : 65536;
    if (period < 2) return true;  // above hearing: the cone stays put
    return (time - std::min(time, e.phase)) % period < period / 2;
}

bool source_level(const SpeakerEvent& e, uint64_t time)
{
    if (e.source == SpeakerSource::bell) return e.gate && square_high(e, time);
    return e.data && (!e.gate || square_high(e, time));
}

}  // namespace

SpeakerRenderer::SpeakerRenderer(int sample_rate) : rate_(sample_rate)
{
    bell_.source = SpeakerSource::bell;
}

void SpeakerRenderer::add(const std::vector<SpeakerEvent>& events)
{
    for (const SpeakerEvent& e : events) {
        (e.source == SpeakerSource::bell ? bell_pending_ : port_pending_).push_back(e);
        last_event_ = std::max(last_event_, e.time);
    }
}

bool SpeakerRenderer::level(uint64_t time) const
{
    return source_level(port_, time) || source_level(bell_, time);
}

std::vector<int16_t> SpeakerRenderer::render_until(uint64_t until)
{
    std::vector<int16_t> out;
    for (;;) {
        uint64_t time = rendered_ * kPitHz / uint64_t(rate_);
        if (time >= until) break;
        for (auto [queue, state] : {std::pair{&port_pending_, &port_}, std::pair{&bell_pending_, &bell_}}) {
            while (!queue->empty() && queue->front().time <= time) {
                *state = queue->front();
                queue->pop_front();
            }
        }
        double in = level(time) ? kAmplitude : 0;
        double value = in - previous_in_ + kFilter * previous_out_;
        previous_in_ = in;
        previous_out_ = value;
        out.push_back(int16_t(std::clamp(value, -32767.0, 32767.0)));
        ++rendered_;
    }
    return out;
}

std::string write_wav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate)
{
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "wb"));
    if (!f) return "cannot write " + path + ": " + std::strerror(errno);
    uint32_t data_bytes = uint32_t(samples.size() * 2);
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string header = "RIFF" + u32(36 + data_bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                         u32(uint32_t(sample_rate)) + u32(uint32_t(sample_rate) * 2) + u16(2) + u16(16) + "data" +
                         u32(data_bytes);
    std::string body;
    body.reserve(data_bytes);
    for (int16_t s : samples) body += u16(uint16_t(s));
    bool ok = std::fwrite(header.data(), 1, header.size(), f.get()) == header.size() &&
              std::fwrite(body.data(), 1, body.size(), f.get()) == body.size();
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok) return "cannot write " + path + ": " + std::strerror(errno);
    return "";
}
