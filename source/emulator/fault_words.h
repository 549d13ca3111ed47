#pragma once
// What the CPU library's error descriptions mean, in the user's words.
#include <string>

// The stop message for a fault at `at` ("0100:0105"), from the library's description of it
// (which names its own error code in capitals): never that code itself.
std::string fault_message(const std::string& library_text, const std::string& at);
