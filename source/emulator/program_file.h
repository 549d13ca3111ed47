#pragma once
// Reading a program image or its .binf: only a regular file of bounded size is read, so a
// folder, a FIFO or a device given as a program (or planted as its .binf) neither makes the
// emulator wait nor fills its memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// No image any loader takes is larger: an EXE header of up to 1 MiB with 640 KiB of program
// (a boot file is read whole for its first sector, so a floppy image of 1.44 MB still runs).
constexpr size_t kLargestProgramFile = size_t(2) << 20;
constexpr size_t kLargestBinfFile = size_t(64) << 10;

struct ProgramFile {
    std::vector<uint8_t> bytes;
    std::string error;     // "" when read: says what the path is instead ("... is a folder")
    bool missing = false;  // nothing at all has that name
};

ProgramFile read_program_file(const std::string& path, size_t max_bytes);
