#pragma once
// Encodes one instruction from its form in the opcode table (for example ADD eb,ib), and
// records a relocation when an operand names a segment.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "encoding/encoding_tables.h"

struct EncodingContext;

// The caller has already emitted any segment override. value is the immediate or address
// for ib/iw, or the register code for the 9r form.
void compile_by_table(EncodingContext& st, std::string_view mnemonic, OperandKinds kinds,
                      const std::string& reg_operand, const std::string& relocation_text, int16_t value,
                      const std::string& ea_operand, const std::string& reg_field);
// The form's opcode byte(s), then the bytes the caller worked out (displacement, far pointer,
// immediate).
void emit_form(EncodingContext& st, std::string_view mnemonic, OperandKinds kinds = {},
               std::initializer_list<uint8_t> trailing = {});
// The form of the current opcode table, or nullptr when it has none.
const OpcodeEntry* form_of(const EncodingContext& st, std::string_view mnemonic, OperandKinds kinds = {});
// Some word of the text is the name of a segment of this source (ignoring case).
bool refers_to_segment_name(const EncodingContext& st, const std::string& text);
// Appends the relocation entry for the last two bytes emitted.
void add_relocation(EncodingContext& st);
