#pragma once
// Where things live in the 1 MiB address space.
#include <cstdint>

constexpr uint32_t kMemoryTop = 0x100000;
constexpr uint32_t kMappedTop = 0x110000;       // 1 MiB plus what FFFF:xxxx reaches past it
constexpr uint32_t kConventionalTop = 0xA0000;  // 640 KiB of RAM
constexpr uint32_t kGraphicsMemory = 0xA0000;
constexpr uint32_t kTextMemory = 0xB8000;
constexpr uint32_t kTextPageSize = 0x1000;
constexpr uint32_t kNoMemoryStart = 0xC0000;  // adapter ROM space: nothing there, never executable
constexpr uint32_t kRomStart = 0xF0000;
constexpr uint16_t kRomSegment = 0xF000;
constexpr uint32_t kIvtEnd = 0x400;
constexpr uint32_t kBiosDataEnd = 0x500;

// ROM stubs: vector n's default handler sits at F000:(n * kStubSize). Its first byte is the
// trap (INT3 in ROM, which the machine turns into a call of the service), then IRET.
constexpr uint16_t kStubSize = 4;
constexpr uint16_t kStubArea = 256 * kStubSize;

// The BIOS 8x8 font (code page 437) in the ROM, where INT 10h AX=1130h points; INT 1Fh points
// at its upper half.
constexpr uint16_t kFontOffset = 0xF000;

// BIOS data area (segment 0040h) fields.
constexpr uint32_t kBdaEquipment = 0x410;
constexpr uint32_t kBdaMemorySize = 0x413;
constexpr uint32_t kBdaKeyHead = 0x41A;
constexpr uint32_t kBdaKeyTail = 0x41C;
constexpr uint32_t kBdaKeyBuffer = 0x41E;  // 16 words, offsets 001Eh..003Dh of segment 40h
constexpr uint32_t kBdaVideoMode = 0x449;
constexpr uint32_t kBdaColumns = 0x44A;
constexpr uint32_t kBdaPageSize = 0x44C;
constexpr uint32_t kBdaPageStart = 0x44E;
constexpr uint32_t kBdaCursorPos = 0x450;    // 8 pages x (column, row)
constexpr uint32_t kBdaCursorShape = 0x460;  // end line, start line
constexpr uint32_t kBdaActivePage = 0x462;
constexpr uint32_t kBdaTicks = 0x46C;
constexpr uint32_t kBdaMidnight = 0x470;
constexpr uint32_t kBdaRows = 0x484;
