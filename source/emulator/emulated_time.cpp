#include "emulator/emulated_time.h"

#include <algorithm>

#include "emulator/machine_state.h"

uint64_t pit_time(MachineState& m)
{
    TimeBase& t = m.time;
    uint64_t now = 0;
    if (m.instructions_per_tick) {
        now = m.clock * kPitPerTick / m.instructions_per_tick;
    } else {
        uint64_t since = m.clock - std::min(m.clock, t.tick_clock);
        uint64_t within = t.clocks_per_tick ? since * kPitPerTick / t.clocks_per_tick : 0;
        now = t.ticks * kPitPerTick + std::min(within, kPitPerTick - 1);
    }
    t.last = std::max(t.last, now);
    return t.last;
}

void note_host_tick(MachineState& m)
{
    TimeBase& t = m.time;
    if (t.ticks) t.clocks_per_tick = m.clock - std::min(m.clock, t.tick_clock);
    t.tick_clock = m.clock;
    ++t.ticks;
}
