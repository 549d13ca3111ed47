#pragma once
// How the emulator window writes numbers and memory and reads the addresses typed into it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "emulator/registers.h"

enum class Radix { hex, decimal, binary };

// A 16-bit value: "0A3F", "2623" or "0000 1010 0011 1111".
std::string format_word(std::uint16_t value, Radix radix);
// An 8-bit value: "3F", "63" or "0011 1111".
std::string format_byte(std::uint8_t value, Radix radix);
// "SSSS:OOOO"
std::string format_address(std::uint16_t segment, std::uint16_t offset);
// The hex part of a memory line: "B4 09 BA 0C ..." (one blank between bytes).
std::string spaced_hex(const std::vector<std::uint8_t>& bytes);

struct SegmentedAddress {
    std::uint16_t segment = 0, offset = 0;
    bool operator==(const SegmentedAddress&) const = default;
};
// "SEG:OFF" where each half is a hex number (an "h" suffix allowed) or a register name
// ("DS:SI", "ES:0100h", "B800:0"); a lone offset is taken in DS. Nothing when malformed.
std::optional<SegmentedAddress> parse_segmented_address(const std::string& text, const Registers& registers);
