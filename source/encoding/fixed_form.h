#pragma once
// Instructions whose bytes do not depend on addressing modes: RET and INT, plus the small
// helpers every encoder of this family uses to emit and to refuse.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct EncodingContext;

void compile_RET(EncodingContext& st, const std::string& line);
void compile_INT(EncodingContext& st, const std::string& line);

// Advances the location counter by the instruction's size, then emits its bytes in order.
void emit_instruction(EncodingContext& st, const std::vector<uint8_t>& bytes);
// The same for bytes written out at the call: no vector is built for them.
void emit_instruction(EncodingContext& st, std::initializer_list<uint8_t> bytes);
// Reports an operand error at the current line and stops the compilation after it.
void refuse_line(EncodingContext& st, const std::string& message);
// True for -128..127, the reach of a one-byte displacement or sign-extended immediate.
bool fits_signed_byte(int32_t value);
