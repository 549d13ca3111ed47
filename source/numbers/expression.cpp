// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include "numbers/expression.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "encoding/encoding_context.h"
#include "encoding/operand_memo.h"
#include "encoding/operand_text.h"
#include "numbers/literals.h"
#include "platform/analyser/analyser.h"

namespace {

enum class WordKind { Value, AddressRegister, Ignored, Unknown, Failed };

bool is_expression_separator(char c)
{
    static const auto kTable = [] {
        std::array<bool, 256> table{};
        for (char d : std::string_view(" {}[]+-*/()^~%<>&|")) table[static_cast<unsigned char>(d)] = true;
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}

bool is_ignored_keyword(std::string_view word)
{
    static const std::array<std::string_view, 15> kKeywords = {
        "OFFSET", "BYTE", "WORD", "PTR", "W.", "B.", "CS", "DS", "SS", "ES", "CS:", "DS:", "SS:", "ES:", ":"};
    for (auto k : kKeywords)
        if (equals_ignore_case(word, k)) return true;
    return false;
}

// Digits of word[0, end) in the given base; false when the value passes the limit.
bool digits_value(std::string_view word, size_t end, int base, int64_t limit, int64_t& v)
{
    v = 0;
    for (size_t i = 0; i < end; ++i) {
        v = v * base + hex_digit_value(word[i]);
        if (v > limit) return false;
    }
    return true;
}

// The value of a word that is_number has just accepted, by its radix.
bool literal_value(std::string_view word, int radix, int64_t& v)
{
    switch (radix) {
    case 11: return digits_value(word, word.size() - 1, 16, 0xFFFF, v);
    case 12: return digits_value(word, word.size() - 1, 8, 0xFFFF, v);
    case 13: v = bin_to_long(std::string(word)); return true;
    case 14: return digits_value(word, word.size() - 1, 10, INT32_MAX, v);
    default: return digits_value(word, word.size(), 10, INT32_MAX, v);
    }
}

WordKind value_word(EncodingContext& st, std::string_view word, int64_t& v)
{
    bool digit_first = word[0] >= '0' && word[0] <= '9';
    // A literal never names a variable, so the symbol lookups can be skipped for it.
    if (digit_first && is_number(st, word)) {
        st.symbol_in_immediate = false;
        return literal_value(word, st.last_number_radix, v) ? WordKind::Value : WordKind::Failed;
    }
    if (is_simple_variable_word(st, word)) {
        v = get_var_offset(st, word, false);
        return WordKind::Value;
    }
    if (is_immediate(st, word)) {
        int radix = st.last_number_radix;
        if (radix >= 11 && radix <= 13) return literal_value(word, radix, v) ? WordKind::Value : WordKind::Failed;
        if (st.symbol_in_immediate) {
            v = get_var_offset(st, word, false);
            return WordKind::Value;
        }
        return literal_value(word, radix, v) ? WordKind::Value : WordKind::Failed;
    }
    if (is_base_index_register(word)) return WordKind::AddressRegister;
    return is_ignored_keyword(word) ? WordKind::Ignored : WordKind::Unknown;
}

void append_number(std::string& expr, int64_t v)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    expr.append(digits, end);
}

void join_value(std::string& expr, char op, int64_t v)
{
    if (op == '+' || op == ' ' || op == '[' || op == ']' || op == 0) {
        if (!expr.empty()) expr += op == ' ' ? ' ' : '+';
    } else {
        expr += op;
    }
    append_number(expr, v);
}

// The expression without blanks around it and without trailing plus signs.
std::string_view trim_trailing_plus(std::string_view expr)
{
    for (;;) {
        size_t end = expr.find_last_not_of(' ');
        if (end == std::string_view::npos) return {};
        if (expr[end] != '+') {
            size_t begin = expr.find_first_not_of(' ');
            return expr.substr(begin, end - begin + 1);
        }
        expr = expr.substr(0, end);
    }
}

// Decimals of at most nine digits joined by + and -, perhaps with a sign in front: the usual
// result of an operand (a lone number, a displacement after a base register, an offset plus a
// displacement, EQU names added up). The analyser adds them left to right the same way;
// anything else, or a sum it would refuse, is left to it.
std::optional<int32_t> plain_sum(std::string_view expr)
{
    int64_t total = 0;
    int sign = 1;
    size_t analyser_chars = 0;  // the text the analyser would see has no blanks
    bool number_expected = true;
    bool leading = true;
    for (size_t i = 0; i < expr.size();) {
        const char c = expr[i];
        if (c == ' ') {
            ++i;
        } else if (leading && (c == '+' || c == '-')) {
            // The analyser is handed a leading minus as " (-n)".
            sign = c == '+' ? 1 : -1;
            analyser_chars += c == '+' ? 1 : 4;
            leading = false;
            ++i;
        } else if (number_expected) {
            leading = false;
            const size_t start = i;
            int64_t v = 0;
            while (i < expr.size() && expr[i] >= '0' && expr[i] <= '9') v = v * 10 + (expr[i++] - '0');
            if (i == start || i - start > 9) return std::nullopt;
            analyser_chars += i - start;
            total += sign * v;
            number_expected = false;
        } else {
            if (c != '+' && c != '-') return std::nullopt;
            sign = c == '+' ? 1 : -1;
            ++analyser_chars;
            ++i;
            number_expected = true;
        }
    }
    if (number_expected || analyser_chars >= 100 || total < INT32_MIN || total > INT32_MAX) return std::nullopt;
    return int32_t(total);
}

int32_t expression_value(std::string_view expr)
{
    if (const auto sum = plain_sum(expr)) return *sum;
    return eval_with_analyser(std::string(expr));
}

int16_t evaluate(EncodingContext& st, std::string_view text)
{
    st.unknown_word_found = false;
    std::string& expr = st.expression_buffer;
    expr.clear();
    char op = ' ';  // 0 when no separator is pending
    bool seen = false;
    size_t word_start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool at_end = i == text.size();
        char c = at_end ? 0 : text[i];
        if (!at_end && !is_expression_separator(c)) continue;
        if (i > word_start) {
            int64_t v = 0;
            switch (value_word(st, text.substr(word_start, i - word_start), v)) {
            case WordKind::Value:
                seen = true;
                join_value(expr, op, v);
                break;
            case WordKind::AddressRegister: seen = true; break;
            case WordKind::Ignored: break;
            case WordKind::Unknown: st.unknown_word_found = true; break;
            case WordKind::Failed:
                // Out of range for the byte tests too, which read last_eval_value.
                st.last_eval_value = kAnalyserError;
                st.eval_failed = true;
                return 0;
            }
            op = 0;
        }
        if (at_end) break;
        if (op) {
            expr += ' ';
            expr += op == '[' || op == ']' ? '+' : op;
            expr += ' ';
        }
        op = c;
        word_start = i + 1;
    }
    if (!seen) st.eval_failed = true;
    if (op == ')') expr += ')';
    int32_t v = expression_value(trim_trailing_plus(expr));
    st.last_eval_value = v;
    if (v < -32768 || v > 65535) {
        st.eval_failed = true;
        return 0;
    }
    return to_signed_int(v);
}

// Marks last_variable_size as not written by the evaluation; no symbol has this size.
constexpr int16_t kSizeNotWritten = INT16_MIN;

// Evaluates with the flags it may leave untouched cleared first, so that what it writes shows.
ExpressionResult evaluate_into(EncodingContext& st, std::string_view text)
{
    const uint64_t reads_before = st.offset_reads;
    const bool failed_before = st.eval_failed;
    const int16_t size_before = st.last_variable_size;
    st.eval_failed = false;
    st.last_variable_size = kSizeNotWritten;
    ExpressionResult r;
    r.value = evaluate(st, text);
    r.last_eval_value = st.last_eval_value;
    r.failed = st.eval_failed;
    r.unknown_word_found = st.unknown_word_found;
    r.variable_size_written = st.last_variable_size != kSizeNotWritten;
    r.last_variable_size = r.variable_size_written ? st.last_variable_size : size_before;
    st.eval_failed = failed_before || r.failed;
    st.last_variable_size = r.last_variable_size;
    note_offsets(r.dependence, reads_before, st.offset_reads, st.primary_symbols);
    return r;
}

void replay(EncodingContext& st, const ExpressionResult& r)
{
    st.last_eval_value = r.last_eval_value;
    st.eval_failed = st.eval_failed || r.failed;
    st.unknown_word_found = r.unknown_word_found;
    if (r.variable_size_written) st.last_variable_size = r.last_variable_size;
    // A test remembering its own result must see that this one followed the offsets.
    if (r.dependence.reads_offsets) ++st.offset_reads;
}

}  // namespace

int16_t evalExpr(EncodingContext& st, std::string_view text)
{
    if (text.size() > kMemoTextLimit) return evaluate(st, text);
    OperandMemo& memo = current_memo(st.operand_memo, st.primary_symbols);
    auto it = memo.expressions.find(text);
    if (it != memo.expressions.end() && holds_for(it->second.dependence, st.primary_symbols)) {
        replay(st, it->second);
        return it->second.value;
    }
    const ExpressionResult r = evaluate_into(st, text);
    memo.expressions.insert_or_assign(std::string(text), r);
    return r.value;
}
