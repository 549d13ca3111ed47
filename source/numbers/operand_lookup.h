#pragma once
// What the evaluator asks about the words of an operand, answered by the layers that own the
// symbol table and the register names. Every answer is read from a table that does not change
// while it is asked, so an evaluation is a function of its text and the lookup alone.
#include <cstdint>
#include <optional>
#include <string_view>

struct SymbolRecord;

class OperandLookup {
public:
    // The offset of the symbol the text names once a size prefix and a segment override are
    // taken off, or nothing when no symbol has that name.
    virtual std::optional<int32_t> offset_named(std::string_view text) const = 0;
    // The size of the earliest-defined symbol named by the text or by one of its words: 1 byte
    // variable, 2 word variable, -1 label or procedure, -5 segment, 0 none.
    virtual int16_t size_named(std::string_view text) const = 0;
    // The size the variable test gives a word of an expression, or nothing when the word is no
    // variable.
    virtual std::optional<int16_t> variable_size(std::string_view word) const = 0;
    // BX, BP, SI or DI: the registers an address may add.
    virtual bool is_base_index_register(std::string_view word) const = 0;
    // The symbol a word names (what SIZEOF, LENGTHOF, TYPE... read), or nullptr.
    virtual const SymbolRecord* record_named(std::string_view) const { return nullptr; }

protected:
    ~OperandLookup() = default;
};

// What a test does to the line's result flag that an evaluation failed.
enum class FlagEffect : uint8_t { Kept, Raised, Cleared };

inline bool apply_effect(FlagEffect effect, bool flag)
{
    return effect == FlagEffect::Kept ? flag : effect == FlagEffect::Raised;
}
