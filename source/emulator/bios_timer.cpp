// The timer interrupt (INT 08h, whose stub goes on with INT 1Ch), INT 1Ah and INT 15h.
#include <ctime>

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

namespace {

uint8_t bcd(unsigned value)
{
    return uint8_t((value / 10 % 10) << 4 | value % 10);
}

// AH=02h: the real-time clock's time in BCD (CH hours, CL minutes, DH seconds), from the
// emulated clock as DOS's time is, so runs repeat.
void clock_time(ServiceCall& call)
{
    uint64_t ticks = call.cpu.word_at(kBdaTicks) | uint32_t(call.cpu.word_at(kBdaTicks + 2)) << 16;
    uint64_t seconds = ticks * 10000000 / 1820651 / 100;
    call.r.cx = uint16_t(bcd(unsigned(seconds / 3600 % 24)) << 8 | bcd(unsigned(seconds / 60 % 60)));
    call.r.dx = uint16_t(bcd(unsigned(seconds % 60)) << 8);  // DL=0: no daylight saving
    call.set_carry(false);
    call.finish();
}

// AH=04h: the date in BCD (CH century, CL year, DH month, DL day), as DOS gives it.
void clock_date(ServiceCall& call)
{
    std::tm t = host_date();
    unsigned year = unsigned(t.tm_year + 1900);
    call.r.cx = uint16_t(bcd(year / 100) << 8 | bcd(year % 100));
    call.r.dx = uint16_t(bcd(unsigned(t.tm_mon + 1)) << 8 | bcd(unsigned(t.tm_mday)));
    call.set_carry(false);
    call.finish();
}

}  // namespace

std::tm host_date()
{
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

void clock_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x02: return clock_time(call);
    case 0x04: return clock_date(call);
    case 0x03:  // setting the real-time clock: the emulated clock runs on
    case 0x05: call.set_carry(false); return call.finish();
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
    case 0x88:  // an 8086 PC has no extended memory, and its BIOS no such function
        call.set_ah(0x86);
        call.set_carry(true);
        return call.finish();
    case 0xC0:  // no system configuration table
        call.set_ah(0x86);
        call.set_carry(true);
        return call.finish();
    default: return call.not_emulated();
    }
}
