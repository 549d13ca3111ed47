#pragma once
// Encodes one instruction from its pattern key (for example "ADD eb,ib") through the opcode
// table, and records a relocation when an operand names a segment.
#include <cstdint>
#include <string>

struct EncodingContext;

// The caller has already emitted any segment override. value is the immediate or address
// for ib/iw, or the register code for the 9r form.
void compile_by_table(EncodingContext& st, const std::string& key, const std::string& reg_operand,
                      const std::string& relocation_text, int16_t value,
                      const std::string& ea_operand, const std::string& reg_field);
// Some word of the text is the name of a segment of this source (ignoring case).
bool refers_to_segment_name(const EncodingContext& st, const std::string& text);
// Appends the relocation entry for the last two bytes emitted.
void add_relocation(EncodingContext& st);
