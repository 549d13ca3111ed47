#pragma once
// Register lists of the 8086: index in encoding order, or -1.
#include <string_view>

int reg8_index(std::string_view text);   // AL CL DL BL AH CH DH BH
int reg16_index(std::string_view text);  // AX CX DX BX SP BP SI DI
int sreg_index(std::string_view text);   // ES CS SS DS
