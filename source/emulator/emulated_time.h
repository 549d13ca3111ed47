#pragma once
// Emulated time in clocks of the PC's timer chip (1 193 182 a second, 65 536 a timer tick).
// With a fixed number of instructions per tick it follows the executed instructions, so runs
// repeat exactly; when the host ticks the timer by its own clock, it follows the ticks and
// moves between them with the instructions run since the last one.
#include <cstdint>

constexpr uint64_t kPitHz = 1193182;
constexpr uint64_t kPitPerTick = 65536;

struct TimeBase {
    uint64_t ticks = 0;            // ticks the host has given (tick_timer)
    uint64_t tick_clock = 0;       // the instruction clock at the last of them
    uint64_t clocks_per_tick = 0;  // instructions between the last two
    uint64_t last = 0;             // the latest time handed out: time never goes back
};

struct MachineState;

uint64_t pit_time(MachineState& m);
// The host's timer tick (Machine::tick_timer).
void note_host_tick(MachineState& m);
