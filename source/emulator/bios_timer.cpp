// The timer interrupt (INT 08h, whose stub goes on with INT 1Ch), INT 1Ah and INT 15h.
#include "emulator/memory_map.h"
#include "emulator/service_call.h"

namespace {
constexpr uint32_t kTicksPerDay = 0x1800B0;
}

void timer_irq(ServiceCall& call)
{
    uint32_t ticks = uint32_t(call.cpu.word_at(kBdaTicks) | call.cpu.word_at(kBdaTicks + 2) << 16) + 1;
    if (ticks >= kTicksPerDay) {
        ticks = 0;
        call.cpu.write_byte(kBdaMidnight, 1);
    }
    call.cpu.write_word(kBdaTicks, uint16_t(ticks));
    call.cpu.write_word(kBdaTicks + 2, uint16_t(ticks >> 16));
    call.finish();
}

void clock_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x00:
        call.r.dx = call.cpu.word_at(kBdaTicks);
        call.r.cx = call.cpu.word_at(kBdaTicks + 2);
        call.set_al(call.cpu.byte_at(kBdaMidnight));
        call.cpu.write_byte(kBdaMidnight, 0);
        return call.finish();
    case 0x01:
        call.cpu.write_word(kBdaTicks, call.r.dx);
        call.cpu.write_word(kBdaTicks + 2, call.r.cx);
        return call.finish();
    default: return call.not_emulated();
    }
}

void system_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x86:  // wait CX:DX microseconds: emulated time is not wall time, so it returns at once
        call.set_carry(false);
        return call.finish();
    case 0x88:  // no extended memory
        call.r.ax = 0;
        call.set_carry(false);
        return call.finish();
    case 0xC0:  // no system configuration table
        call.set_ah(0x86);
        call.set_carry(true);
        return call.finish();
    default: return call.not_emulated();
    }
}
