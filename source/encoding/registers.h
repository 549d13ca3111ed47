#pragma once
// Register lists of the 8086: names in encoding order, and the index of a name or -1.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 8> kByteRegisters = {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"};
inline constexpr std::array<std::string_view, 8> kWordRegisters = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};
inline constexpr std::array<std::string_view, 4> kSegmentRegisters = {"ES", "CS", "SS", "DS"};

int reg8_index(std::string_view text);   // AL CL DL BL AH CH DH BH
int reg16_index(std::string_view text);  // AX CX DX BX SP BP SI DI
int sreg_index(std::string_view text);   // ES CS SS DS
