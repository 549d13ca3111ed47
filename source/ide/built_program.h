#pragma once
// What the main window hands the emulator window after a build: the written file and which
// source line produced which of its bytes.
#include <cstdint>
#include <string>
#include <vector>

struct BuiltLineSpan {
    std::uint32_t image_offset = 0;  // after an EXE's header
    std::uint32_t length = 0;
    std::string file;
    int line = 0;  // the number the editor shows for the line
};

struct BuiltProgram {
    std::string path;
    std::vector<BuiltLineSpan> spans;
};

struct AsmState;

// The file the last compilation wrote (path empty when it wrote none) and its source spans.
BuiltProgram built_program_of(const AsmState& st);
