/*
 * Writes words, bytes, addresses and byte runs as text, and reads a typed address back into
 * segment and offset. format_word and format_byte share format_bits, which derives the number of
 * digits from the bit width. parse_segmented_address splits at the colon and lets word_of read
 * each half, first as a register name, then as hex; one unreadable half makes the whole result
 * empty.
 */
#include "ide/emulator_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {
// value in `bits` bits: hex digits, decimal, or binary in groups of four.
std::string format_bits(std::uint16_t value, int bits, Radix radix)
{
    char buf[24];
    switch (radix) {
    // One hex digit for four bits: 3Fh prints as 003F in 16 bits and as 3F in 8.
    case Radix::hex: std::snprintf(buf, sizeof buf, "%0*X", bits / 4, value); return buf;
    case Radix::decimal: return std::to_string(value);
    case Radix::binary: {
        std::string s;
        for (int bit = bits - 1; bit >= 0; --bit) {
            s += (value >> bit) & 1 ? '1' : '0';
            // The test for bit 0 avoids a trailing blank.
            if (bit % 4 == 0 && bit) s += ' ';
        }
        return s;
    }
    }
    return {};
}
}  // namespace

std::string format_word(std::uint16_t value, Radix radix)
{
    return format_bits(value, 16, radix);
}

std::string format_byte(std::uint8_t value, Radix radix)
{
    return format_bits(value, 8, radix);
}

std::string format_address(std::uint16_t segment, std::uint16_t offset)
{
    char buf[12];
    std::snprintf(buf, sizeof buf, "%04X:%04X", segment, offset);
    return buf;
}

std::string spaced_hex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

namespace {
std::string trimmed_upper(std::string s)
{
    // For a string of blanks the search gives npos and everything is erased; below, npos + 1 wraps
    // to 0, which is fine on the empty string.
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t") + 1);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::optional<std::uint16_t> register_value(const std::string& name, const Registers& r)
{
    const std::pair<const char*, std::uint16_t> named[] = {
        {"AX", r.ax}, {"BX", r.bx}, {"CX", r.cx}, {"DX", r.dx}, {"SI", r.si}, {"DI", r.di}, {"BP", r.bp},
        {"SP", r.sp}, {"CS", r.cs}, {"DS", r.ds}, {"ES", r.es}, {"SS", r.ss}, {"IP", r.ip},
    };
    for (const auto& [n, v] : named)
        if (name == n) return v;
    return std::nullopt;
}

std::optional<std::uint16_t> word_of(const std::string& part, const Registers& r)
{
    std::string s = trimmed_upper(part);
    if (auto v = register_value(s, r)) return v;
    if (!s.empty() && s.back() == 'H') s.pop_back();
    // Five digits leave room for a leading zero, as in 0B800h, and the limit keeps stoul from
    // overflowing. 1B800 passes here but fails the range test below.
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    const unsigned long v = std::stoul(s, nullptr, 16);
    if (v > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(v);
}
}  // namespace

std::optional<SegmentedAddress> parse_segmented_address(const std::string& text, const Registers& registers)
{
    // Only the first colon splits; a second one lands in the offset and fails the digit check
    // there.
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        auto offset = word_of(text, registers);
        if (!offset) return std::nullopt;
        return SegmentedAddress{registers.ds, *offset};
    }
    auto segment = word_of(text.substr(0, colon), registers);
    auto offset = word_of(text.substr(colon + 1), registers);
    if (!segment || !offset) return std::nullopt;
    return SegmentedAddress{*segment, *offset};
}
