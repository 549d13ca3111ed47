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
