// The PC speaker: tones from the timer chip through port 61h and the BIOS bell, as the samples
// of a recording show them (pitch from the zero crossings, length from the first and last
// loud sample), and the timer chip's counts as programs read them.
#include <cmath>

#include "emulator/sound_recording.h"
#include "emulator_fixture.h"

namespace {

struct Heard {
    double seconds = 0;  // from the first to the last loud sample
    double hertz = 0;
    double start = 0;  // of the first loud sample
};

Heard listen(const std::vector<int16_t>& samples)
{
    Heard h;
    size_t first = samples.size(), last = 0, crossings = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < 1000) continue;
        if (first == samples.size()) first = i;
        last = i;
    }
    if (first >= last) return h;
    for (size_t i = first + 1; i <= last; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    h.seconds = double(last - first + 1) / kSoundSampleRate;
    h.hertz = crossings / 2.0 / h.seconds;
    h.start = double(first) / kSoundSampleRate;
    return h;
}

std::vector<int16_t> recorded(const std::vector<std::string>& body)
{
    auto m = loaded_com(body);
    SoundRecording sound(*m);
    StopInfo s;
    do {
        s = m->run(100000);
        sound.collect();
    } while (s.kind == StopKind::slice_done && m->instruction_count() < 5000000);
    EXPECT_EQ(s.kind, StopKind::exited) << s.message;
    sound.write("/dev/null");
    return sound.samples();
}

// The program's lines to wait `ticks` timer ticks.
std::vector<std::string> wait_ticks(int ticks, const std::string& label)
{
    return {"MOV AX, 0", "MOV ES, AX", "MOV BX, ES:[46Ch]", "ADD BX, " + std::to_string(ticks),
            label + ": CMP ES:[46Ch], BX", "JB " + label};
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<std::string> kTone440 = {"MOV AL, 0B6h", "OUT 43h, AL", "MOV AX, 2712", "OUT 42h, AL",
                                           "MOV AL, AH",   "OUT 42h, AL", "IN AL, 61h",   "OR AL, 3",
                                           "OUT 61h, AL"};
const std::vector<std::string> kSpeakerOff = {"IN AL, 61h", "AND AL, 0FCh", "OUT 61h, AL"};
const double kTick = 65536.0 / 1193182.0;

TEST(Speaker, PlaysTonesOfTheirPitchAndLength)
{
    struct Case {
        const char* name;
        std::vector<std::string> body;
        double hertz, seconds;
    } cases[] = {
        {"timer tone", join({kTone440, wait_ticks(9, "w"), kSpeakerOff, {"INT 20h"}}), 439.97, 9 * kTick},
        {"bell through DOS", {"MOV DL, 7", "MOV AH, 2", "INT 21h", "INT 20h"}, 896.5, 31.0 / 64},
        {"bell through the BIOS", {"MOV AX, 0E07h", "INT 10h", "INT 20h"}, 896.5, 31.0 / 64},
        {"two bells one after the other", {"MOV AX, 0E07h", "INT 10h", "INT 10h", "INT 20h"}, 896.5, 62.0 / 64},
        {"bell in a string", {"LEA DX, s", "MOV AH, 9", "INT 21h", "INT 20h", "s DB 'x', 7, '$'"}, 896.5, 31.0 / 64},
        {"new pitch while sounding",
         join({kTone440, {"MOV AL, 0B6h", "OUT 43h, AL", "MOV AX, 1356", "OUT 42h, AL", "MOV AL, AH", "OUT 42h, AL"},
               wait_ticks(18, "w"), kSpeakerOff, {"INT 20h"}}),
         879.9, 18 * kTick},
    };
    for (const Case& c : cases) {
        Heard h = listen(recorded(c.body));
        EXPECT_NEAR(h.hertz, c.hertz, c.hertz * 0.01) << c.name;
        EXPECT_NEAR(h.seconds, c.seconds, kTick + 0.01) << c.name;
    }
}

TEST(Speaker, SilentWhenTheGateOrTheSwitchIsOff)
{
    for (const char* bits : {"OR AL, 1", "OR AL, 2", "AND AL, 0FCh"}) {
        std::vector<std::string> body = kTone440;
        body[7] = bits;
        Heard h = listen(recorded(join({body, wait_ticks(6, "w"), {"INT 20h"}})));
        EXPECT_LT(h.seconds, 0.03) << bits;  // at most the click of the cone moving
    }
}

TEST(Speaker, SwitchedByHandMakesItsOwnWave)
{
    // Bit 1 of port 61h toggled every so many instructions, the gate closed.
    Heard h = listen(recorded({"IN AL, 61h", "AND AL, 0FCh", "MOV CX, 400", "t: XOR AL, 2", "OUT 61h, AL",
                               "MOV BX, 40", "d: DEC BX", "JNZ d", "LOOP t", "INT 20h"}));
    EXPECT_GT(h.seconds, 0.05);
    EXPECT_GT(h.hertz, 100);
}

TEST(Speaker, TimerCountsRunDownAndLatch)
{
    // Channel 0 latched twice (counts fall), channel 2 read after a load in mode 3.
    RunResult r = run_com({"MOV AL, 0", "OUT 43h, AL", "IN AL, 40h", "MOV AH, AL", "IN AL, 40h", "XCHG AL, AH",
                           "MOV SI, AX", "MOV CX, 500", "l: LOOP l", "MOV AL, 0", "OUT 43h, AL", "IN AL, 40h",
                           "MOV AH, AL", "IN AL, 40h", "XCHG AL, AH", "MOV DI, AX", "IN AL, 61h", "MOV BL, AL",
                           "MOV AL, 0B6h", "OUT 43h, AL", "MOV AL, 0", "OUT 42h, AL", "MOV AL, 10h", "OUT 42h, AL",
                           "MOV AL, 80h", "OUT 43h, AL", "IN AL, 42h", "MOV DL, AL", "IN AL, 42h", "MOV DH, AL",
                           "INT 20h"});
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_LT(r.regs.di, r.regs.si);
    EXPECT_LE(r.regs.dx, 0x1000);
    EXPECT_GT(r.regs.dx, 0x0F00);
}

}  // namespace
