#pragma once
// The four kinds of program image the loaders take, told apart by the file extension.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ProgramKind { com, exe, bin, boot };

// .com, .exe, .bin, .boot in any case; nothing for another extension.
std::optional<ProgramKind> program_kind_for(const std::string& path);

struct LoadOptions {
    // DOS file services reach only files inside this folder; "" means the program's own folder.
    std::string files_folder;
    std::string command_tail;       // the text after the program name, without the leading blank
    uint16_t psp_segment = 0x0100;  // where COM and EXE programs get their PSP
    // A BIN whose .binf is missing or damaged loads with the defaults the file would hold
    // (load and run at 0100:0000, DS=ES=SS=0100h, other registers 0) instead of failing.
    bool accept_binf_defaults = false;
};

struct LoadResult {
    bool ok = false;
    std::string message;                // why not, one line (empty when ok)
    std::vector<std::string> warnings;  // e.g. a boot sector without the 55AAh signature
    // Set when the load failed only for the .binf: loading again with accept_binf_defaults
    // runs the image with the defaults named in message.
    bool binf_defaults_offered = false;
};
