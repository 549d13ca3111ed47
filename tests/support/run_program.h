#pragma once
// Runs a program with an argument list (no shell) and collects what it printed.
#include <cstdint>
#include <string>
#include <vector>

struct ProgramResult {
    int exit_code = -1;  // 128 + the signal when a signal ended it
    std::string out;
    std::string err;
};

// How the program runs. Ceilings, so that a program that fills memory or never ends fails the
// test instead of the machine: the address space (RLIMIT_AS, 0 = as inherited), and a guard
// after which the program is killed (SIGKILL, exit_code 137) if it has not ended. And a file
// its standard output goes to instead of being collected (/dev/full, say).
struct RunSettings {
    uint64_t address_space = 0;
    int guard_seconds = 0;
    std::string standard_output;
};

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const RunSettings& settings = {});
