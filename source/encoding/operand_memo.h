#pragma once
// Results of the operand tests for the lookup table a pass reads. The variable test and the
// expression evaluator depend only on the operand's text and that table, and the MOV and ALU
// forms test the same operand several times before the encoder evaluates it once more: within
// a pass such an operand is answered from here, with the same effect on the shared result flags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "driver/symbol_table.h"

// What evalExpr gave and left in the flags it writes.
struct ExpressionResult {
    int16_t value = 0;
    int32_t last_eval_value = 0;
    bool failed = false;  // eval_failed was set
    bool unknown_word_found = false;
    bool variable_size_written = false;
    int16_t last_variable_size = 0;
};

// What is_simple_variable answered; a variable also leaves its size in last_variable_size.
struct VariableResult {
    bool is_variable = false;
    int16_t size = 0;
};

// How an addressing test left eval_failed: as it was, raised or cleared.
enum class FailedFlag : uint8_t { Kept, Raised, Cleared };

// The row get_EA_row_word or get_EA_row_byte gave. The other flags they write are read only
// within the test itself.
struct AddressResult {
    int row = -1;
    FailedFlag failed = FailedFlag::Kept;
};

// Both rows of an operand, each worked out when first asked for: the MOV and ALU forms often
// test one operand as a byte and then as a word.
struct AddressRows {
    AddressResult word, byte;
    bool word_known = false, byte_known = false;
};

template <typename Result>
using OperandResults = std::unordered_map<std::string, Result, NameHash, std::equal_to<>>;

struct OperandMemo {
    uint64_t table_version = 0;  // of the lookup table the results were worked out from
    OperandResults<ExpressionResult> expressions;
    OperandResults<VariableResult> variables;
    OperandResults<AddressRows> rows;
};

// Longer operands are rare and worked out each time, which bounds the memory kept.
inline constexpr size_t kMemoTextLimit = 64;

// The memo, emptied first when the lookup table has changed since it was filled. Fresh maps
// rather than clear(): a cleared map keeps its buckets, and clearing them again on every change
// while a table is being built would cost their number each time.
inline OperandMemo& current_memo(OperandMemo& memo, const SymbolTable& lookup_table)
{
    if (memo.table_version != lookup_table.version()) {
        memo = OperandMemo{};
        memo.table_version = lookup_table.version();
    }
    return memo;
}
