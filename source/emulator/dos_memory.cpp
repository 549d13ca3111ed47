// INT 21h AH=48h..4Ah: memory blocks in paragraphs between the program and the top of
// conventional memory. The program's own block (from its PSP) is the first one.
#include <algorithm>

#include "emulator/service_call.h"

namespace {

constexpr uint16_t kNotEnoughMemory = 0x08;
constexpr uint16_t kBadBlock = 0x09;

// Paragraphs from segment `from` up to the next block or the top; a block starting at
// `from` itself is the one being resized and does not count.
uint16_t room_at(const DosState& dos, uint16_t from)
{
    auto next = dos.blocks.upper_bound(from);
    uint16_t end = next == dos.blocks.end() ? dos.memory_top : next->first;
    return end > from ? uint16_t(end - from) : 0;
}

// The first gap of at least paragraphs after the blocks, and the largest gap seen.
std::pair<std::optional<uint16_t>, uint16_t> find_gap(const DosState& dos, uint16_t paragraphs)
{
    uint16_t largest = 0;
    for (const auto& [segment, block] : dos.blocks) {
        uint16_t start = uint16_t(segment + block.paragraphs);
        if (dos.blocks.count(start)) continue;  // the next block follows at once
        uint16_t room = room_at(dos, start);
        if (room >= paragraphs) return {start, room};
        largest = std::max(largest, room);
    }
    return {std::nullopt, largest};
}

void allocate(ServiceCall& call)
{
    auto [start, largest] = find_gap(call.m.dos, call.r.bx);
    if (!start) {
        call.r.bx = largest;
        return call.error(kNotEnoughMemory);
    }
    call.m.dos.blocks[*start] = MemoryBlock{call.r.bx};
    call.r.ax = *start;
    call.set_carry(false);
    call.finish();
}

void release(ServiceCall& call)
{
    if (!call.m.dos.blocks.erase(call.r.es)) return call.error(kBadBlock);
    call.set_carry(false);
    call.finish();
}

void resize(ServiceCall& call)
{
    auto it = call.m.dos.blocks.find(call.r.es);
    if (it == call.m.dos.blocks.end()) return call.error(kBadBlock);
    uint16_t room = room_at(call.m.dos, call.r.es);
    if (call.r.bx > room) {
        call.r.bx = room;
        return call.error(kNotEnoughMemory);
    }
    it->second.paragraphs = call.r.bx;
    call.set_carry(false);
    call.finish();
}

}  // namespace

void dos_memory_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x48: return allocate(call);
    case 0x49: return release(call);
    default: return resize(call);
    }
}
