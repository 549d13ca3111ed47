#pragma once
// Hands a line to the instruction encoders, in the fixed order of the mnemonic tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/encoding_tables.h"

struct EncodingContext;

// True when an encoder took the line (its bytes or its error are then done).
bool compile_instruction(EncodingContext& st, const std::string& line);
// True when compile_instruction would hand the line to an encoder (no effect of its own).
bool is_instruction(std::string_view line);
// L4, L5, L6 and whole are the first four, five, six characters and the whole line, upper-cased.
bool compile_REP_prefix(EncodingContext& st, const std::string& L4, const std::string& L5, const std::string& L6,
                        const std::string& whole);
bool compile_NO_OPERAND(EncodingContext& st, const std::string& line);
// The mnemonics compile_NO_OPERAND and compile_REP_prefix take, in table order.
std::vector<std::string> fixed_form_mnemonics();
// Every mnemonic the encoders accept, upper case, each once (the reference pages are checked
// against it).
std::vector<std::string> accepted_mnemonics();

// L3 when it is a shift or rotate mnemonic followed by a blank (the fourth character of L4), else "".
std::string shift_mnemonic_of(const std::string& L3, const std::string& L4);
// Opcode of the conditional jump or loop named by the line's first word, or 255.
uint8_t jump_opcode_of(std::string_view line, const EncodingTables& tables = load_encoding_tables());
