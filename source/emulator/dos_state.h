#pragma once
// What DOS keeps for a program: its PSP, open files, the memory blocks it asked for, the
// folder its file services may reach.
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "emulator/dos_names.h"
#include "emulator/program_folder.h"

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f) std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct MemoryBlock {
    uint16_t paragraphs = 0;
};

// What a directory search (INT 21h AH=4Eh/4Fh) found, handed out one by one.
struct FoundEntry {
    std::string name;  // 8.3, upper case
    uint8_t attributes = 0;
    uint16_t time = 0, date = 0;
    uint32_t size = 0;
};
struct DirectorySearch {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

// The limits of what one run may do to the disk.
constexpr uint64_t kMaxBytesWritten = 64ull << 20;
constexpr unsigned kMaxFilesCreated = 512;

struct DosState {
    uint16_t psp = 0;
    ProgramFolder folder;                    // the only folder file services reach
    std::map<uint16_t, FileHandle> files;    // handles 5 and up
    std::map<uint16_t, MemoryBlock> blocks;  // segment -> block, the program's own block first
    uint16_t memory_top = 0x9FC0;            // first paragraph past the memory DOS hands out
    uint8_t last_exit_code = 0;              // for AH=4Dh
    uint8_t pending_scan = 0;                // DOS hands an extended key out as 0, then this
    bool line_input = false;                 // AH=0Ah or a read from handle 0 is collecting a line
    bool flushed = false;                    // AH=0Ch emptied the buffer and now waits for a key
    std::string stdin_line;                  // the line a read from handle 0 collects
    std::bitset<256> vectors_set;            // set through AH=25h: pointers, never code
    std::string stdin_pending;               // what reads from handle 0 have not yet taken of it
    std::string current_folder;              // DOS spelling below the root, "" at the root
    std::map<uint16_t, DosDevice> devices;   // handles opened on NUL, CON, PRN, AUX
    uint16_t dta_segment = 0, dta_offset = 0x80;  // the disk transfer area, PSP:0080h at the start
    std::map<uint32_t, DirectorySearch> searches;  // by the DTA they fill
    uint64_t bytes_written = 0;
    unsigned files_created = 0;
    std::vector<std::string> notices;  // for the host, once each: a limit was reached
    std::set<std::string> noticed;     // all ever given
};
