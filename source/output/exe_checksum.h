#pragma once
// The MZ header checksum: one's complement of the sum of the file's little-endian words.
#include <cstdint>

struct ExeChecksum {
    uint16_t value = 0xFFFF;
    bool odd = false;  // the next byte is the high byte of its word
};

void add_to_checksum(ExeChecksum& sum, uint8_t b);
