#pragma once
// Keys: the host's queue of presses not yet taken by the keyboard interrupt, and the BIOS
// type-ahead buffer in the BIOS data area that INT 09h fills and INT 16h empties.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

class Cpu;

struct KeyPress {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    uint16_t word() const { return uint16_t(scan << 8 | ascii); }
};

// The scan code a PC keyboard sends with this character (0 for characters it has no key for).
uint8_t scan_code_for(uint8_t ascii);

struct KeyboardState {
    std::deque<KeyPress> queue;  // pressed on the host, not yet delivered
    KeyPress current;            // the key last delivered to INT 09h
    uint8_t port_60 = 0;         // its scan code, with bit 7 set for the release (IN AL, 60h)
    bool release_due = false;    // the release of current still has to be delivered
};

void reset_bios_key_buffer(Cpu& cpu);
bool bios_key_buffer_put(Cpu& cpu, KeyPress key);  // false when full
std::optional<KeyPress> bios_key_buffer_peek(const Cpu& cpu);
void bios_key_buffer_drop(Cpu& cpu);
