#pragma once
// What the arithmetic encoders share: cutting a line into its operands, immediate values,
// and the error that refuses an instruction.
#include <cstdint>
#include <string>

struct EncodingContext;

struct TwoOperands {
    std::string rest;  // the text after the mnemonic, as written (for messages)
    std::string a;     // trimmed; kLF when missing
    std::string b;
};

// Operands a and b of the text after the mnemonic M at the start of line.
TwoOperands split_two_operands(EncodingContext& st, const std::string& line, const std::string& M);
// The first blank-separated word, upper-cased, and the text after it.
std::string first_word_upper(const std::string& line);
std::string text_after_first_word(const std::string& line);
// Value of an immediate operand; a size prefix does not take part in the arithmetic.
int16_t immediate_value(EncodingContext& st, const std::string& text);
// "Wrong parameters: M rest", and the compilation stops after this line.
void report_wrong_parameters(EncodingContext& st, const std::string& M, const std::string& rest);
