#pragma once
// Results of the operand tests for the lookup table a pass reads. The variable test and the
// expression evaluator depend only on the operand's text and that table, and the MOV and ALU
// forms test the same operand several times before the encoder evaluates it once more: such an
// operand is answered from here, with the same effect on the shared result flags. A result that
// read no symbol offset holds as long as the table's shape does, so it serves the next passes
// too; one that read offsets holds while the offsets stay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "numbers/symbol_table.h"

// Which offsets a result followed: none, or those of one version of the table.
struct OffsetDependence {
    bool reads_offsets = false;
    uint64_t offsets_version = 0;
};

// What evalExpr gave and left in the flags it writes.
struct ExpressionResult {
    int16_t value = 0;
    int32_t last_eval_value = 0;
    bool failed = false;  // eval_failed was set
    bool unknown_word_found = false;
    bool variable_size_written = false;
    int16_t last_variable_size = 0;
    OffsetDependence dependence;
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
    OffsetDependence dependence;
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
    uint64_t shape_version = 0;  // of the lookup table the results were worked out from
    OperandResults<ExpressionResult> expressions;
    OperandResults<VariableResult> variables;
    OperandResults<AddressRows> rows;
};

// Longer operands are rare and worked out each time, which bounds the memory kept.
inline constexpr size_t kMemoTextLimit = 64;

// The memo, emptied first when the lookup table's shape has changed since it was filled. Fresh
// maps rather than clear(): a cleared map keeps its buckets, and clearing them again on every
// change while a table is being built would cost their number each time.
inline OperandMemo& current_memo(OperandMemo& memo, const SymbolTable& lookup_table)
{
    if (memo.shape_version != lookup_table.shape_version()) {
        memo = OperandMemo{};
        memo.shape_version = lookup_table.shape_version();
    }
    return memo;
}

// A remembered result still holds for the table.
inline bool holds_for(const OffsetDependence& result, const SymbolTable& lookup_table)
{
    return !result.reads_offsets || result.offsets_version == lookup_table.offsets_version();
}

// Notes whether the offsets read since `reads_before` made the result follow them.
inline void note_offsets(OffsetDependence& result, uint64_t reads_before, uint64_t reads_now,
                         const SymbolTable& lookup_table)
{
    result.reads_offsets = reads_now != reads_before;
    result.offsets_version = lookup_table.offsets_version();
}
