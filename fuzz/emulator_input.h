#pragma once
// What one input of the emulator fuzzer means, shared by the fuzzer and the test that replays
// its kept corpus. The first bytes choose the loader, the instruction budget, stepping or
// running, typed keys and (for a BIN) the .binf text; the rest is the image.
//
//   byte 0   bits 0-1 loader (COM, EXE, BIN, BOOT), bit 2 step instead of run, bit 3 accept
//            the .binf defaults, bits 4-7 number of typed keys
//   byte 1   instruction budget: 100 + 20 * byte
//   byte 2   length of the .binf text that follows the keys (BIN only)
//   then     the keys, the .binf text, the image
#include <cstddef>
#include <cstdint>
#include <string>

// Loads and runs the input within its bounds. Returns "" or the bound it broke (the
// instruction budget overrun, a stop without a message, a run that does not end).
std::string run_emulator_input(const uint8_t* data, size_t size);
