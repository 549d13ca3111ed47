#pragma once
// The command line of tarnwick-asm.
#include <optional>
#include <string>
#include <vector>

struct CliOptions {
    std::optional<int> output_type;         // -t: 0 com, 1 exe, 2 bin, 3 boot
    bool answer_yes = false;                // -y
    std::string output_path;                // -o
    std::string listing_path;               // -l
    std::vector<std::string> include_dirs;  // -I
    std::string source;
    bool help = false;
    bool version = false;
};

// nullopt with `error` set when the command line is wrong.
std::optional<CliOptions> parse_cli_options(const std::vector<std::string>& args, std::string& error);
std::string cli_usage();
