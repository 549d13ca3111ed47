#pragma once
// Register lists of the 8086: index in encoding order, or -1.
#include <string>

int reg8_index(const std::string& text);   // AL CL DL BL AH CH DH BH
int reg16_index(const std::string& text);  // AX CX DX BX SP BP SI DI
int sreg_index(const std::string& text);   // ES CS SS DS
