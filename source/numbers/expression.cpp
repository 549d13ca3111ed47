// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include "numbers/expression.h"

#include <array>
#include <string_view>

#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "numbers/literals.h"
#include "platform/analyser/analyser.h"

namespace {

enum class WordKind { Value, AddressRegister, Ignored, Unknown, Failed };

bool is_expression_separator(char c)
{
    static const std::string_view kSeparators = " {}[]+-*/()^~%<>&|";
    return kSeparators.find(c) != std::string_view::npos;
}

bool is_ignored_keyword(const std::string& word)
{
    static const std::array<std::string_view, 15> kKeywords = {
        "OFFSET", "BYTE", "WORD", "PTR", "W.", "B.", "CS", "DS", "SS", "ES", "CS:", "DS:", "SS:", "ES:", ":"};
    for (auto k : kKeywords)
        if (equals_ignore_case(word, k)) return true;
    return false;
}

// Digits of word[0, end) in the given base; false when the value passes the limit.
bool digits_value(const std::string& word, size_t end, int base, int64_t limit, int64_t& v)
{
    v = 0;
    for (size_t i = 0; i < end; ++i) {
        v = v * base + hex_digit_value(word[i]);
        if (v > limit) return false;
    }
    return true;
}

// The value of a word that is_number has just accepted, by its radix.
bool literal_value(const std::string& word, int radix, int64_t& v)
{
    switch (radix) {
    case 11: return digits_value(word, word.size() - 1, 16, 0xFFFF, v);
    case 12: return digits_value(word, word.size() - 1, 8, 0xFFFF, v);
    case 13: v = bin_to_long(word); return true;
    case 14: return digits_value(word, word.size() - 1, 10, INT32_MAX, v);
    default: return digits_value(word, word.size(), 10, INT32_MAX, v);
    }
}

WordKind value_word(AsmState& st, const std::string& word, int64_t& v)
{
    bool digit_first = word[0] >= '0' && word[0] <= '9';
    // A literal never names a variable, so the symbol lookups can be skipped for it.
    if (digit_first && is_number(st, word)) {
        st.symbol_in_immediate = false;
        return literal_value(word, st.last_number_radix, v) ? WordKind::Value : WordKind::Failed;
    }
    if (is_simple_variable(st, word)) {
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

void join_value(std::string& expr, char op, int64_t v)
{
    if (op == '+' || op == ' ' || op == '[' || op == ']' || op == 0) {
        if (!expr.empty()) expr += op == ' ' ? ' ' : '+';
    } else {
        expr += op;
    }
    expr += std::to_string(v);
}

void trim_trailing_plus(std::string& expr)
{
    for (;;) {
        size_t end = expr.find_last_not_of(' ');
        if (end == std::string::npos) {
            expr.clear();
            return;
        }
        if (expr[end] != '+') {
            size_t begin = expr.find_first_not_of(' ');
            expr = expr.substr(begin, end - begin + 1);
            return;
        }
        expr.resize(end);
    }
}

// A lone decimal of at most nine digits is read here: the analyser would give the same value,
// and most operands come down to one.
int32_t expression_value(const std::string& expr)
{
    if (expr.empty() || expr.size() > 9 || expr.find_first_not_of("0123456789") != std::string::npos)
        return eval_with_analyser(expr);
    int32_t v = 0;
    for (char c : expr) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

int16_t evalExpr(AsmState& st, const std::string& text)
{
    st.unknown_word_found = false;
    std::string expr;
    expr.reserve(text.size() + 16);
    std::string word;
    char op = ' ';  // 0 when no separator is pending
    bool seen = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool at_end = i == text.size();
        char c = at_end ? 0 : text[i];
        if (!at_end && !is_expression_separator(c)) {
            word += c;
            continue;
        }
        if (!word.empty()) {
            int64_t v = 0;
            switch (value_word(st, word, v)) {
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
        word.clear();
    }
    if (!seen) st.eval_failed = true;
    if (op == ')') expr += ')';
    trim_trailing_plus(expr);
    int32_t v = expression_value(expr);
    st.last_eval_value = v;
    if (v < -32768 || v > 65535) {
        st.eval_failed = true;
        return 0;
    }
    return to_signed_int(v);
}
