#pragma once
// Register-or-memory operands: their addressing pattern, byte or word size, and the ModR/M
// byte with its displacement. Displacements follow the symbol values of the current pass.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/operand_lookup.h"

struct EncodingContext;

enum class OperandSize { Byte, Word };

// The row of an operand in the addressing table and what finding it did to the flag.
struct AddressRow {
    int row = -1;
    FlagEffect effect = FlagEffect::Kept;
    bool reads_offsets = false;
};
// The row of a trimmed operand without segment override, -1 when it cannot be an operand of
// that size: a function of the text and the lookup alone.
AddressRow address_row(const OperandLookup& lookup, std::string_view operand, OperandSize size);

// A pattern name of the effective-address table, the operand itself for a simple variable,
// or "" when the operand is no memory operand.
std::string get_EA_pattern(EncodingContext& st, const std::string& operand);
// Row 0..31 when the operand can be a word (resp. byte) register or memory operand, else -1.
int get_EA_row_word(EncodingContext& st, std::string_view operand);
int get_EA_row_byte(EncodingContext& st, std::string_view operand);
// Not a register, and usable as a word memory operand.
bool is_word_memory(EncodingContext& st, std::string_view operand);
// The registers in the brackets make SS the segment the processor takes (BP as base).
bool defaults_to_stack_segment(std::string_view operand);
// False for brackets the 8086 cannot address: two bases or two indexes, a register twice,
// any other register, a register in a product (a scale).
bool is_possible_address(std::string_view operand);
// ModR/M byte and 0..2 displacement bytes; reg is a register name, a segment register or "0".."7".
std::vector<uint8_t> make_EA_bytes(EncodingContext& st, const std::string& reg, const std::string& operand);
// The same bytes, appended to an instruction being built.
void append_EA_bytes(EncodingContext& st, const std::string& reg, const std::string& operand,
                     std::vector<uint8_t>& out);
