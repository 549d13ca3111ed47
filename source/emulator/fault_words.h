#pragma once
// What the CPU library's error descriptions mean, in the user's words.
#include <optional>
#include <string>

#include "emulator/stop_explanation.h"

// The stop message for a fault at `at` ("0100:0105"), from the library's description of it
// (which names its own error code in capitals): never that code itself.
std::string fault_message(const std::string& library_text, const std::string& at);
// Which trouble the description tells of, when it is one the explanations know.
std::optional<StopTrouble> fault_trouble(const std::string& library_text);
