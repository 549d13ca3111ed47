#pragma once
// The emulated PC speaker through the system's audio: after each run slice the window hands
// over what the speaker did, and the samples up to the machine's time go to the audio output.
// Without an audio output device everything is silently dropped; muting drops it too.
#include <QObject>
#include <memory>

#include "emulator/speaker_render.h"

class Machine;
class QAudioSink;
class QIODevice;

class EmulatorAudio : public QObject {
    Q_OBJECT
public:
    explicit EmulatorAudio(QObject* parent = nullptr);
    ~EmulatorAudio() override;

    // A program was loaded or reset: its time starts again.
    void restart(Machine& machine);
    void feed(Machine& machine);
    void set_muted(bool muted);
    bool muted() const { return muted_; }
    bool has_output() const { return sink_ != nullptr; }

private:
    std::unique_ptr<SpeakerRenderer> renderer_;
    QAudioSink* sink_ = nullptr;
    QIODevice* device_ = nullptr;  // owned by the sink
    bool muted_ = false;
};
