#pragma once
// Independent decoder for the encoding tests: runs `ndisasm -b16` on the bytes and gives
// back the instruction text of each decoded line ("add ax,0x5").
#include <cstdint>
#include <string>
#include <vector>

// Empty when ndisasm cannot be run.
std::vector<std::string> ndisasm(const std::vector<uint8_t>& bytes);
// All decoded instructions joined with "; ".
std::string ndisasm_text(const std::vector<uint8_t>& bytes);
