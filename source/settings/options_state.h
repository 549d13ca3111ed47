#pragma once
// Option values the program keeps beside the editor's own settings.
#include <array>
#include <cstdint>
#include <string>

struct OptionsState {
    // Carried through the options dialog and Other.dat; nothing else uses them.
    std::int16_t iBytesToDisassemble = 100;
    bool bDisassembleAfterJmpCall = true;
    // The reserved tail of Other.dat, written back as it was read.
    std::array<std::uint8_t, 11> other_reserved{};
    // The colour dialog's custom colours: 32 groups of red, green, blue, 0.
    std::string custom_colors = std::string(128, '\0');
};
