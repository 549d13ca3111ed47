// The debugger's side of Machine: breakpoints, source lines, disassembly.
#include <algorithm>
#include <cctype>

#include "emulator/cpu_hooks.h"
#include "emulator/machine.h"
#include "emulator/machine_state.h"

namespace {

// 1 to digits hex digits with an optional h; nothing otherwise.
std::optional<uint32_t> hex_value(std::string text, size_t digits)
{
    // Dropped before the length is checked, so 12440h still fits in five digits, while a lone h
    // becomes empty and is refused.
    if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) text.pop_back();
    if (text.empty() || text.size() > digits) return std::nullopt;
    // Checked by hand because stoul would also accept a sign, leading blanks or 0x, and would stop
    // quietly at the first bad character. With the length limit it cannot throw here.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return uint32_t(std::stoul(text, nullptr, 16));
}

std::string trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

void Machine::add_breakpoint(uint32_t linear)
{
    // The mask gives addresses 1 MiB apart the same breakpoint; removal masks the same way.
    arm_breakpoint(*state_, linear & 0xFFFFF);
}

void Machine::remove_breakpoint(uint32_t linear)
{
    disarm_breakpoint(*state_, linear & 0xFFFFF);
}

void Machine::clear_breakpoints()
{
    // breakpoints() returns a copy, so removing entries does not disturb the loop.
    for (uint32_t linear : breakpoints()) remove_breakpoint(linear);
}

std::vector<uint32_t> Machine::breakpoints() const
{
    std::vector<uint32_t> list;
    for (const auto& entry : state_->breakpoints) list.push_back(entry.first);
    return list;
}

std::optional<uint32_t> Machine::parse_address(const std::string& text)
{
    std::string t = trimmed(text);
    size_t colon = t.find(':');
    if (colon == std::string::npos) return hex_value(t, 5);
    std::optional<uint32_t> segment = hex_value(trimmed(t.substr(0, colon)), 4);
    std::optional<uint32_t> offset = hex_value(trimmed(t.substr(colon + 1)), 4);
    if (!segment || !offset) return std::nullopt;
    // 1234:0100 becomes 12340h + 100h = 12440h.
    return linear_address(uint16_t(*segment), uint16_t(*offset));
}

void Machine::set_source_map(std::vector<SourceSpan> spans)
{
    // The spans are kept beside the map because start_machine builds it again from them at the new
    // image base.
    state_->spans = std::move(spans);
    state_->source_map = SourceMap(state_->spans, state_->program.image_base);
}

std::optional<SourceLocation> Machine::source_location_at(uint32_t linear) const
{
    return state_->source_map.location_at(linear);
}

std::optional<SourceLocation> Machine::current_source_location() const
{
    Registers r = registers();
    return source_location_at(linear_address(r.cs, r.ip));
}

bool Machine::add_line_breakpoint(const SourceLocation& where)
{
    std::vector<uint32_t> addresses = state_->source_map.addresses_of(where);
    for (uint32_t linear : addresses) add_breakpoint(linear);
    return !addresses.empty();
}

void Machine::remove_line_breakpoint(const SourceLocation& where)
{
    // Takes away any breakpoint at these addresses, including one set directly by address.
    for (uint32_t linear : state_->source_map.addresses_of(where)) remove_breakpoint(linear);
}

std::vector<DisassembledInstruction> Machine::disassemble(uint16_t segment, uint16_t offset, int count) const
{
    std::vector<DisassembledInstruction> list;
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> bytes = read_memory(linear_address(segment, offset), 16);
        list.push_back(disassemble_one(bytes.data(), bytes.size(), segment, offset));
        // Advances by the decoded length and wraps at 64 KiB, so the listing stays in its segment.
        offset = uint16_t(offset + list.back().bytes.size());
    }
    return list;
}

std::vector<DisassembledInstruction> Machine::disassemble_around(uint16_t segment, uint16_t offset, int before,
                                                                 int count) const
{
    // The start, among the nearest bytes behind SEG:OFF, whose instructions land exactly on it
    // after the most steps up to `before`.
    uint16_t best = offset;
    int best_steps = 0;
    // Allows six bytes an instruction and does not go below offset 0: with before = 2 at offset
    // 0103h it tries 12 bytes back first, then 11, down to 1.
    for (int back = std::min<int>(before * 6, offset); back > 0; --back) {
        uint16_t at = uint16_t(offset - back);
        int steps = 0;
        while (at < offset && steps <= before) {
            at = uint16_t(at + disassemble(segment, at, 1).front().bytes.size());
            ++steps;
        }
        // Starts that overshoot the offset or need too many steps are passed over. Of equally good
        // starts the farthest back wins, being tried first; if none fits, the listing begins at
        // the offset itself.
        if (at == offset && steps <= before && steps > best_steps) {
            best = uint16_t(offset - back);
            best_steps = steps;
        }
    }
    return disassemble(segment, best, count);
}
