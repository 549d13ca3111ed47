#pragma once
// Doubleword memory operands: the far pointers (offset word, then segment word) that an
// indirect far JMP or CALL and LDS or LES read.
#include <optional>
#include <string>

struct EncodingContext;

struct DoublewordOperand {
    std::string override;  // "ES:" or ""
    std::string address;   // the memory operand without size and override: "[BX+2]", "VEC"
};

// The operand as a doubleword in memory: written with DWORD PTR (or FAR PTR, which the caller
// may already have taken off: far_written), before or after a segment override, or naming a
// doubleword variable without a size. nullopt for anything else, registers included.
std::optional<DoublewordOperand> doubleword_operand(EncodingContext& st, const std::string& operand,
                                                   bool far_written);
// The segment override of the operand (none where DS is the default anyway).
void emit_doubleword_override(EncodingContext& st, const DoublewordOperand& operand);
