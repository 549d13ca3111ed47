#pragma once
// Builds a shipped sample with tarnwick-asm, as a user would from the command line, into a
// temporary folder, so the tests run exactly the files of resources/Samples.
#include <string>

#include "support/emulator_run.h"

struct SampleBuild {
    int exit_code = -1;
    std::string output_path;  // the written program
    std::string messages;     // what the assembler printed (status lines and errors)
};

// Assembles resources/Samples/NAME to a temporary file with the given extension.
SampleBuild build_sample(const std::string& name, const std::string& extension);
// Assembles a source text written to a temporary folder (for include-library checks).
SampleBuild build_text(const std::string& file_name, const std::string& source, const std::string& extension);
// Builds the sample (the build must succeed) and runs it with the options.
RunResult run_sample(const std::string& name, const std::string& extension, const RunOptions& options = {});
