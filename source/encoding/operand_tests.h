#pragma once
// The one owner of the operand tests' results and of the line's flag that an evaluation failed.
// The MOV and ALU forms test the same operand several times before the encoder evaluates it
// once more, and the next pass meets the same operands again: each answer is remembered by
// operand text and kind, and served again as long as the lookup table it was worked out from
// keeps its shape (and its offsets, when the answer read any). Hit or miss, the answer's effect
// on the flag is applied, so remembering changes nothing the caller sees.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "encoding/effective_address.h"
#include "encoding/operand_kinds.h"
#include "numbers/expression.h"
#include "numbers/literals.h"
#include "numbers/symbol_table.h"

struct EncodingContext;

class OperandTests {
public:
    // Off, every answer is worked out afresh; the answers are the same either way.
    void set_caching(bool on);
    bool failed() const { return failed_; }
    void clear_failed() { failed_ = false; }

    ExpressionResult expression(const SymbolTable& table, std::string_view text);
    // The same with the literals and the range of a dword (DD).
    ExpressionResult dword_expression(const SymbolTable& table, std::string_view text);
    // How many evaluations read a variable's item counts (LENGTHOF, SIZEOF...): counts the
    // first symbol scan cannot know, so a line that reads them is worked out in every pass.
    uint64_t count_reads() const { return count_reads_; }
    VariableTest variable(const SymbolTable& table, std::string_view text);
    bool immediate(const SymbolTable& table, std::string_view text);
    bool immediate_byte(const SymbolTable& table, std::string_view text);
    bool signed_byte(const SymbolTable& table, std::string_view text);
    bool immediate_word(const SymbolTable& table, std::string_view text);
    // The addressing row of a trimmed operand without override, by the size asked for.
    int address_row(const SymbolTable& table, std::string_view operand, OperandSize size);
    // For a pattern found outside the tests: a base register settles a failed evaluation.
    void apply(FlagEffect effect) { failed_ = apply_effect(effect, failed_); }

private:
    template <typename Result>
    struct Remembered {
        Result result;
        uint64_t offsets_version = 0;  // of the table, when the result read offsets
        bool known = false;
    };
    struct Answers {
        Remembered<ExpressionResult> expression;
        Remembered<VariableTest> variable;
        Remembered<ImmediateTest> immediate;
        Remembered<ImmediateAnswer> immediate_byte, signed_byte, immediate_word;
        Remembered<AddressRow> word_row, byte_row;
    };
    template <typename Result, typename Compute>
    Result answer(const SymbolTable& table, std::string_view text, Remembered<Result> Answers::*slot, Compute compute);

    bool caching_ = true;
    bool failed_ = false;
    uint64_t count_reads_ = 0;
    uint64_t shape_version_ = 0;  // of the lookup table the answers were worked out from
    std::unordered_map<std::string, Answers, NameHash, std::equal_to<>> answers_;
};

// The entry points the encoders call: the state's OperandTests on its lookup table.
int16_t evalExpr(EncodingContext& st, std::string_view text);
bool is_immediate(EncodingContext& st, std::string_view text);
