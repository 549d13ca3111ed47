/*
 * Turns the speaker activity recorded by the machine into 16-bit mono samples and pushes them to
 * the default audio output. restart makes a fresh renderer and switches recording on; each feed
 * then takes the record, renders up to the emulated time and writes what fits.
 */
#include "ide/emulator_audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "emulator/machine.h"

namespace {
constexpr int sample_rate = 22050;
}

EmulatorAudio::EmulatorAudio(QObject* parent) : QObject(parent), renderer_(std::make_unique<SpeakerRenderer>(sample_rate))
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(sample_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) return;
    sink_ = new QAudioSink(output, format, this);
    // In bytes: 22050 / 5 = 4410 samples of 2 bytes each, 8820 in all.
    sink_->setBufferSize(sample_rate / 5 * 2);  // a fifth of a second ahead at most
    device_ = sink_->start();
    if (!device_) {
        delete sink_;
        sink_ = nullptr;
    }
}

EmulatorAudio::~EmulatorAudio() = default;

void EmulatorAudio::restart(Machine& machine)
{
    renderer_ = std::make_unique<SpeakerRenderer>(sample_rate);
    machine.record_sound(true);
}

void EmulatorAudio::feed(Machine& machine)
{
    // Taken and rendered even when muted, so no backlog plays once sound is back.
    renderer_->add(machine.take_sound());
    const std::vector<int16_t> samples = renderer_->render_until(machine.emulated_time());
    if (muted_ || !device_ || samples.empty()) return;
    // What the output has no room for is dropped: the sound stays in step with the program.
    const qint64 room = sink_->bytesFree();
    const qint64 bytes = std::min<qint64>(room, qint64(samples.size() * sizeof(int16_t)));
    // Clearing the lowest bit keeps samples whole: room for 101 bytes writes 100.
    if (bytes > 0) device_->write(reinterpret_cast<const char*>(samples.data()), bytes & ~qint64(1));
}

void EmulatorAudio::set_muted(bool muted)
{
    muted_ = muted;
}
