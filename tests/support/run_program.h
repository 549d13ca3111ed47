#pragma once
// Runs a program with an argument list (no shell) and collects what it printed.
#include <string>
#include <vector>

struct ProgramResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args);
