#pragma once
// Form choice for the instruction families. A family lists the forms it accepts as operand
// kinds of the opcode table ("eb,ib"), in its order of preference; the first form the table
// holds for the mnemonic and whose every operand fits its kind is the one encoded. Each kind
// has one test, the same for every family, so adding a form is a table row and, at most, an
// entry in a family's list.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/encoding_tables.h"

struct EncodingContext;

// The operands of one instruction as its family cut them; "" for the second of a one-operand
// instruction.
struct FormOperands {
    const std::string& first;
    const std::string& second;
};

// The chosen form, and which operand plays each part in its bytes (nullptr: none does).
struct FormMatch {
    OperandKinds kinds;
    const std::string* ea = nullptr;         // encoded by the ModR/M byte
    const std::string* reg_field = nullptr;  // the register in the reg field of a /r form
    const std::string* memory = nullptr;     // the memory operand, whose segment override goes first
    const std::string* value = nullptr;      // the immediate, direct address or count; the register of 9r
    OperandKind value_kind = OperandKind::kNone;
};

// The text fits the kind; `beside` is the kind of the form's other operand. The tests are the
// operand tests of the state, with their effect on its flag that an evaluation failed.
bool operand_fits(EncodingContext& st, OperandKind kind, const std::string& text, OperandKind beside);

// The first candidate the current opcode table holds for the mnemonic whose operands fit, or
// nothing. The match points into ops.
std::optional<FormMatch> match_form(EncodingContext& st, std::string_view mnemonic, const FormOperands& ops,
                                    std::span<const OperandKinds> candidates);

// The memory operand's segment override, then the form's bytes from the table; value as
// compile_by_table takes it.
void encode_match(EncodingContext& st, std::string_view mnemonic, const FormMatch& m, const FormOperands& ops,
                  int16_t value);
