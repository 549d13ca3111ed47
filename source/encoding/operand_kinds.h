#pragma once
// What an operand is: a variable, an immediate byte or word. Each test is a function of the
// operand's text and the lookup table alone, and says what it does to the line's flag that an
// evaluation failed; OperandTests applies that effect and remembers the answers.
#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/operand_lookup.h"
#include "numbers/symbol_table.h"

// The lookup table as the evaluator asks it.
class TableLookup final : public OperandLookup {
public:
    explicit TableLookup(const SymbolTable& table) : table_(table) {}
    std::optional<int32_t> offset_named(std::string_view text) const override;
    int16_t size_named(std::string_view text) const override;
    std::optional<int16_t> variable_size(std::string_view word) const override;
    bool is_base_index_register(std::string_view word) const override;
    const SymbolRecord* record_named(std::string_view word) const override;

private:
    const SymbolTable& table_;
};

// The variable test: a variable, perhaps with a size prefix, an override, a displacement or
// registers in brackets, or a bracketed address of literals. Its size is the size of the last
// word examined (0 for a literal); it reads no offset and leaves the flag as it is.
struct VariableTest {
    bool is_variable = false;
    int16_t size = 0;
};
VariableTest test_variable(const OperandLookup& lookup, std::string_view text);

// The answer of an immediate test.
struct ImmediateAnswer {
    bool yes = false;
    FlagEffect effect = FlagEffect::Kept;
    bool reads_offsets = false;
};
// A constant of -128..255 without a WORD prefix; clears the flag.
ImmediateAnswer test_immediate_byte(const OperandLookup& lookup, std::string_view text);
// A constant of -128..127; clears the flag.
ImmediateAnswer test_signed_byte(const OperandLookup& lookup, std::string_view text);
// A constant without a BYTE prefix; evaluates nothing.
ImmediateAnswer test_immediate_word(const OperandLookup& lookup, std::string_view text);
