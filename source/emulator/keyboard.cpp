#include "emulator/keyboard.h"

#include "emulator/cpu.h"
#include "emulator/memory_map.h"

namespace {
// The buffer's head and tail are offsets in segment 0040h, from 001Eh up to 003Eh.
constexpr uint16_t kBufferStart = 0x1E;
constexpr uint16_t kBufferEnd = 0x3E;

uint16_t next_slot(uint16_t at)
{
    at = uint16_t(at + 2);
    return at >= kBufferEnd ? kBufferStart : at;
}

// Scan codes of the main keys of a US keyboard by row: the character without and with Shift.
struct KeyRow {
    uint8_t first_scan;
    const char* plain;
    const char* shifted;
};
constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};
}  // namespace

uint8_t scan_code_for(uint8_t ascii)
{
    switch (ascii) {
    case 0x1B: return 0x01;
    case 0x08: return 0x0E;
    case 0x09: return 0x0F;
    case 0x0D: return 0x1C;
    case 0x0A: return 0x1C;  // Ctrl+Enter
    case ' ': return 0x39;
    default: break;
    }
    for (const KeyRow& row : kRows)
        for (int i = 0; row.plain[i]; ++i)
            if (char(ascii) == row.plain[i] || char(ascii) == row.shifted[i]) return uint8_t(row.first_scan + i);
    if (ascii >= 1 && ascii <= 26) {  // Ctrl+letter: the letter's key
        char letter = char('a' + ascii - 1);
        for (const KeyRow& row : kRows)
            for (int i = 0; row.plain[i]; ++i)
                if (row.plain[i] == letter) return uint8_t(row.first_scan + i);
    }
    return 0;
}

void reset_bios_key_buffer(Cpu& cpu)
{
    cpu.write_word(kBdaKeyHead, kBufferStart);
    cpu.write_word(kBdaKeyTail, kBufferStart);
}

bool bios_key_buffer_put(Cpu& cpu, KeyPress key)
{
    uint16_t tail = cpu.word_at(kBdaKeyTail);
    uint16_t next = next_slot(tail);
    if (next == cpu.word_at(kBdaKeyHead)) return false;
    cpu.write_word(0x400u + tail, key.word());
    cpu.write_word(kBdaKeyTail, next);
    return true;
}

std::optional<KeyPress> bios_key_buffer_peek(const Cpu& cpu)
{
    uint16_t head = cpu.word_at(kBdaKeyHead);
    if (head == cpu.word_at(kBdaKeyTail)) return std::nullopt;
    // A program may have scribbled over the pointers: read only inside the buffer.
    if (head < kBufferStart || head >= kBufferEnd || (head & 1)) return std::nullopt;
    uint16_t w = cpu.word_at(0x400u + head);
    return KeyPress{uint8_t(w), uint8_t(w >> 8)};
}

void bios_key_buffer_drop(Cpu& cpu)
{
    uint16_t head = cpu.word_at(kBdaKeyHead);
    if (head == cpu.word_at(kBdaKeyTail)) return;
    cpu.write_word(kBdaKeyHead, next_slot(head));
}

namespace {

constexpr uint8_t kCtrl = 0x1D, kLeftShift = 0x2A, kAlt = 0x38;

bool shifted_character(uint8_t ascii)
{
    for (const KeyRow& row : kRows)
        for (int i = 0; row.shifted[i]; ++i)
            if (char(ascii) == row.shifted[i] && row.shifted[i] != row.plain[i]) return true;
    return false;
}

// The key a BIOS word comes from and the modifiers held with it.
struct PhysicalKey {
    uint8_t scan;
    bool ctrl = false, alt = false, shift = false;
};

PhysicalKey physical_key(KeyPress key)
{
    uint8_t s = key.scan;
    if (s >= 0x54 && s <= 0x5D) return {uint8_t(s - 0x54 + 0x3B), false, false, true};  // Shift+F1..F10
    if (s >= 0x5E && s <= 0x67) return {uint8_t(s - 0x5E + 0x3B), true, false, false};  // Ctrl+F1..F10
    if (s >= 0x68 && s <= 0x71) return {uint8_t(s - 0x68 + 0x3B), false, true, false};  // Alt+F1..F10
    if (s >= 0x78 && s <= 0x81) return {uint8_t(s - 0x78 + 0x02), false, true, false};  // Alt+1..0
    if (s >= 0x85 && s <= 0x8C) {                                                        // F11, F12
        static const PhysicalKey kF11F12[] = {{0x57}, {0x58}, {0x57, false, false, true}, {0x58, false, false, true},
                                              {0x57, true},   {0x58, true},   {0x57, false, true},
                                              {0x58, false, true}};
        return kF11F12[s - 0x85];
    }
    if (key.ascii == 0 && s == 0x0F) return {s, false, false, true};  // Shift+Tab
    bool letter_row = (s >= 0x10 && s <= 0x19) || (s >= 0x1E && s <= 0x26) || (s >= 0x2C && s <= 0x32);
    if (key.ascii == 0 && letter_row) return {s, false, true, false};
    if ((key.ascii >= 1 && key.ascii <= 26 && letter_row) || (key.ascii == 0x0A && s == 0x1C))
        return {s, true, false, false};  // Ctrl+letter, Ctrl+Enter
    return {s, false, false, shifted_character(key.ascii)};
}

}  // namespace

std::vector<ScanEvent> scan_events_for(KeyPress key)
{
    PhysicalKey p = physical_key(key);
    std::vector<uint8_t> modifiers;
    if (p.ctrl) modifiers.push_back(kCtrl);
    if (p.alt) modifiers.push_back(kAlt);
    if (p.shift) modifiers.push_back(kLeftShift);
    std::vector<ScanEvent> events;
    for (uint8_t m : modifiers) events.push_back({m, std::nullopt});
    events.push_back({p.scan, key});
    events.push_back({uint8_t(p.scan | 0x80), std::nullopt});
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) events.push_back({uint8_t(*m | 0x80), std::nullopt});
    return events;
}

uint8_t shift_flag_of(uint8_t code)
{
    switch (code & 0x7F) {
    case kLeftShift: return kShiftFlagLeftShift;
    case 0x36: return 0x01;  // right Shift
    case kCtrl: return kShiftFlagCtrl;
    case kAlt: return kShiftFlagAlt;
    default: return 0;
    }
}
