#pragma once
// What the main window hands the emulator window after a build: the written file and which
// source line produced which of its bytes.
#include <string>
#include <vector>

#include "emulator/source_map.h"

struct BuiltProgram {
    std::string path;
    std::vector<SourceSpan> spans;
};

struct AsmState;

// The file the last compilation wrote (path empty when it wrote none) and its source spans.
BuiltProgram built_program_of(const AsmState& st);
