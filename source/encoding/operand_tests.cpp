// The operand tests' answers, remembered per operand text, and the entry points the encoders call.
#include "encoding/operand_tests.h"

#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"

namespace {

// Longer operands are rare and worked out each time, which bounds the memory kept.
constexpr size_t kTextLimit = 64;

// Chosen at compile time: a result type without a reads_offsets member counts as reading none, so
// its answers last as long as the table's shape.
template <typename Result>
bool reads_offsets(const Result& r)
{
    if constexpr (requires { r.reads_offsets; }) return r.reads_offsets;
    else return false;
}

}  // namespace

void OperandTests::set_caching(bool on)
{
    caching_ = on;
    // Dropped on either switch, so turning caching back on starts with no earlier answers.
    answers_ = {};
}

template <typename Result, typename Compute>
Result OperandTests::answer(const SymbolTable& table, std::string_view text, Remembered<Result> Answers::*slot,
                            Compute compute)
{
    // The bypass leaves answers_ untouched, so a long operand neither finds nor stores anything.
    if (!caching_ || text.size() > kTextLimit) return compute();
    // Fresh answers rather than clear(): a cleared map keeps its buckets, and clearing them again
    // on every change while a table is being built would cost their number each time.
    if (shape_version_ != table.shape_version()) {
        answers_ = {};
        shape_version_ = table.shape_version();
    }
    // The lookup works on the view; a string is built only when the text is new. Keys compare
    // exactly, so "ax" and "AX" have separate entries.
    auto it = answers_.find(text);
    if (it == answers_.end()) it = answers_.emplace(std::string(text), Answers{}).first;
    // An entry has one slot for each kind of test, and asking one test fills only its own slot.
    Remembered<Result>& r = it->second.*slot;
    // If offsets move from version 7 to 8 under the same shape, an answer that read offsets is
    // worked out again, while one that read none is served as it is.
    if (!r.known || (reads_offsets(r.result) && r.offsets_version != table.offsets_version())) {
        r.result = compute();
        r.offsets_version = table.offsets_version();
        r.known = true;
    }
    return r.result;
}

ExpressionResult OperandTests::expression(const SymbolTable& table, std::string_view text)
{
    const ExpressionResult r =
        answer(table, text, &Answers::expression, [&] { return evaluate_expression(TableLookup(table), text); });
    apply(r.effect());
    // Counted on a remembered answer as well, so the counter rises each time such an expression is
    // asked for.
    if (r.reads_counts) ++count_reads_;
    return r;
}

// The slots are keyed by text and test, not by width: a dword result kept under expression would
// be served to a later word evaluation of the same text.
ExpressionResult OperandTests::dword_expression(const SymbolTable& table, std::string_view text)
{
    // Only DD lines ask: not remembered.
    const ExpressionResult r = evaluate_expression(TableLookup(table), text, ValueWidth::Dword);
    apply(r.effect());
    if (r.reads_counts) ++count_reads_;
    return r;
}

// Carries no flag effect, so nothing is applied; immediate below likewise leaves the flag alone.
VariableTest OperandTests::variable(const SymbolTable& table, std::string_view text)
{
    return answer(table, text, &Answers::variable, [&] { return test_variable(TableLookup(table), text); });
}

bool OperandTests::immediate(const SymbolTable& table, std::string_view text)
{
    return answer(table, text, &Answers::immediate, [&] { return test_immediate(TableLookup(table), text); }).immediate;
}

bool OperandTests::immediate_byte(const SymbolTable& table, std::string_view text)
{
    const ImmediateAnswer a =
        answer(table, text, &Answers::immediate_byte, [&] { return test_immediate_byte(TableLookup(table), text); });
    // The effect is Cleared whether the answer is yes or no, so asking also wipes a failure left
    // by an earlier evaluation. signed_byte does the same.
    apply(a.effect);
    return a.yes;
}

bool OperandTests::signed_byte(const SymbolTable& table, std::string_view text)
{
    const ImmediateAnswer a =
        answer(table, text, &Answers::signed_byte, [&] { return test_signed_byte(TableLookup(table), text); });
    apply(a.effect);
    return a.yes;
}

bool OperandTests::immediate_word(const SymbolTable& table, std::string_view text)
{
    const ImmediateAnswer a =
        answer(table, text, &Answers::immediate_word, [&] { return test_immediate_word(TableLookup(table), text); });
    // Both ways out of test_immediate_word give Kept, so unlike the byte tests this leaves an
    // earlier failure standing.
    apply(a.effect);
    return a.yes;
}

int OperandTests::address_row(const SymbolTable& table, std::string_view operand, OperandSize size)
{
    // Word and byte rows have separate slots because the row depends on the size asked for, which
    // is not part of the key.
    const auto slot = size == OperandSize::Word ? &Answers::word_row : &Answers::byte_row;
    const AddressRow r = answer(table, operand, slot, [&] { return ::address_row(TableLookup(table), operand, size); });
    apply(r.effect);
    return r.row;
}

// Only the value comes back; whether the evaluation failed has to be read from
// operand_tests.failed().
int16_t evalExpr(EncodingContext& st, std::string_view text)
{
    return st.operand_tests.expression(st.primary_symbols, text).value;
}

bool is_immediate(EncodingContext& st, std::string_view text)
{
    return st.operand_tests.immediate(st.primary_symbols, text);
}

bool is_immediate_byte(EncodingContext& st, const std::string& text)
{
    return st.operand_tests.immediate_byte(st.primary_symbols, text);
}

bool is_signed_byte(EncodingContext& st, const std::string& text)
{
    return st.operand_tests.signed_byte(st.primary_symbols, text);
}

bool is_immediate_word(EncodingContext& st, const std::string& text)
{
    return st.operand_tests.immediate_word(st.primary_symbols, text);
}

// Drops the size; a caller that needs it asks operand_tests.variable, which is answered from the
// same slot.
bool is_simple_variable(EncodingContext& st, std::string_view text)
{
    return st.operand_tests.variable(st.primary_symbols, text).is_variable;
}
