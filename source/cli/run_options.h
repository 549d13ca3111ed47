#pragma once
// The command line of tarnwick-run and its key scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScriptedKey {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    bool operator==(const ScriptedKey&) const = default;
};

struct RunCommand {
    std::string program;
    std::string wav;  // where to write what the speaker played ("" = nowhere)
    std::vector<ScriptedKey> keys;
    uint64_t max_instructions = 100'000'000;
    bool screen = false;
    bool trace = false;
    bool binf_defaults = false;
    bool help = false;
    bool version = false;
};

// The command, or the message explaining what is wrong with it.
struct ParsedRunCommand {
    std::optional<RunCommand> command;
    std::string error;
};

ParsedRunCommand parse_run_command(const std::vector<std::string>& args);
// Characters typed in order; CR or LF is Enter. Backslash escapes: \r \n (Enter), \e (Esc),
// \t, \b, \\, \xHH, and named keys \{up} \{down} \{left} \{right} \{home} \{end} \{pgup}
// \{pgdn} \{ins} \{del} \{f1}..\{f10}. Nothing when an escape is malformed (error says why).
std::optional<std::vector<ScriptedKey>> parse_key_script(const std::string& text, std::string& error);

extern const char* const kRunUsage;
