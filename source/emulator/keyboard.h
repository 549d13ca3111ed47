#pragma once
// Keys: the host's queue of presses not yet taken by the keyboard interrupt, and the BIOS
// type-ahead buffer in the BIOS data area that INT 09h fills and INT 16h empties.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class Cpu;

struct KeyPress {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    uint16_t word() const { return uint16_t(scan << 8 | ascii); }
};

// The scan code a PC keyboard sends with this character (0 for characters it has no key for).
uint8_t scan_code_for(uint8_t ascii);

// One code the keyboard sends: a key's make code, or its break code (bit 7 set). The make
// code of the key itself carries the word the BIOS puts in its buffer.
struct ScanEvent {
    uint8_t code = 0;
    std::optional<KeyPress> buffered;
};

// The codes a key press sends, in order: the makes of Ctrl, Alt and Shift as the key needs
// them, the key's make and break, then the breaks of the modifiers.
std::vector<ScanEvent> scan_events_for(KeyPress key);

// Bits of the BIOS shift flags (0040:0017) the modifier keys hold while pressed.
constexpr uint8_t kShiftFlagLeftShift = 0x02, kShiftFlagCtrl = 0x04, kShiftFlagAlt = 0x08;
// The shift flag a make or break code of a modifier key changes (0 for other keys).
uint8_t shift_flag_of(uint8_t code);

struct KeyboardState {
    std::deque<KeyPress> queue;    // pressed on the host, not yet delivered
    std::deque<ScanEvent> codes;   // the codes of the key being delivered, still to come
    ScanEvent delivered;           // the code last delivered to INT 09h
    uint8_t port_60 = 0;           // its scan code, with bit 7 set for a break (IN AL, 60h)
    bool port_read = false;        // the program reads port 60h itself
    bool demanded = false;         // a service waits for a key the queue has
    uint64_t next_code_time = 0;   // unasked-for codes come one a timer tick, as typed
    // Polls in a row that found no key while none is left (see Machine::end_when_keys_run_out).
    int empty_polls = 0;
    uint64_t last_empty_poll = 0;  // the instruction clock then
    size_t output_at_poll = 0;
};

void reset_bios_key_buffer(Cpu& cpu);
bool bios_key_buffer_put(Cpu& cpu, KeyPress key);  // false when full
std::optional<KeyPress> bios_key_buffer_peek(const Cpu& cpu);
void bios_key_buffer_drop(Cpu& cpu);
