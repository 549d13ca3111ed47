// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include "numbers/expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "numbers/literals.h"
#include "platform/analyser/analyser.h"
#include "text/name_hash.h"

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

// A word's value, and what reading it told of the expression.
struct WordValue {
    WordKind kind = WordKind::Unknown;
    int64_t value = 0;
    std::optional<int16_t> variable_size;
    bool reads_offset = false;
};

WordValue symbol_offset(const OperandLookup& lookup, std::string_view word, WordValue w)
{
    const std::optional<int32_t> offset = lookup.offset_named(word);
    w.kind = WordKind::Value;
    w.value = offset ? to_signed_int(*offset) : 0;
    w.reads_offset = offset.has_value();
    return w;
}

WordValue literal(std::string_view word, int radix)
{
    WordValue w;
    w.kind = literal_value(word, radix, w.value) ? WordKind::Value : WordKind::Failed;
    return w;
}

WordValue value_word(const OperandLookup& lookup, std::string_view word)
{
    const bool digit_first = word[0] >= '0' && word[0] <= '9';
    // A literal never names a variable, so the symbol lookups can be skipped for it.
    if (digit_first) {
        if (const int radix = literal_radix(word)) return literal(word, radix);
    }
    if (const std::optional<int16_t> size = lookup.variable_size(word)) {
        WordValue w;
        w.variable_size = size;
        return symbol_offset(lookup, word, w);
    }
    // A word that is no literal is an immediate only as a label, procedure or segment name;
    // one with a radix letter at its end still reads as that literal.
    if (test_immediate(lookup, word).immediate) {
        const int radix = digit_first ? suffix_radix(word.back()) : 0;
        if (radix >= 11 && radix <= 13) return literal(word, radix);
        return symbol_offset(lookup, word, {});
    }
    if (lookup.is_base_index_register(word))
        return WordValue{
            .kind = WordKind::AddressRegister, .value = 0, .variable_size = std::nullopt, .reads_offset = false};
    return WordValue{.kind = is_ignored_keyword(word) ? WordKind::Ignored : WordKind::Unknown,
                     .value = 0,
                     .variable_size = std::nullopt,
                     .reads_offset = false};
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

// The value of a literal word, a failure, or the whole expression's value.
ExpressionResult failed_literal(ExpressionResult r)
{
    // Out of range for the byte tests too, which read the full value.
    r.full_value = kAnalyserError;
    r.failed = true;
    r.value = 0;
    return r;
}

}  // namespace

ExpressionResult evaluate_expression(const OperandLookup& lookup, std::string_view text)
{
    ExpressionResult r;
    std::string expr;
    char op = ' ';  // 0 when no separator is pending
    bool seen = false;
    size_t word_start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool at_end = i == text.size();
        char c = at_end ? 0 : text[i];
        if (!at_end && !is_expression_separator(c)) continue;
        if (i > word_start) {
            const WordValue w = value_word(lookup, text.substr(word_start, i - word_start));
            if (w.variable_size) r.variable_size = w.variable_size;
            r.reads_offsets = r.reads_offsets || w.reads_offset;
            switch (w.kind) {
            case WordKind::Value:
                seen = true;
                join_value(expr, op, w.value);
                break;
            case WordKind::AddressRegister: seen = true; break;
            case WordKind::Ignored: break;
            case WordKind::Unknown: r.unknown_word = true; break;
            case WordKind::Failed: return failed_literal(r);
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
    if (!seen) r.failed = true;
    if (op == ')') expr += ')';
    r.full_value = expression_value(trim_trailing_plus(expr));
    if (r.full_value < -32768 || r.full_value > 65535) {
        r.failed = true;
        return r;
    }
    r.value = to_signed_int(r.full_value);
    return r;
}

int nesting_depth(std::string_view text)
{
    int depth = 0, deepest = 0;
    for (char c : text) {
        if (c == '(' || c == '{') deepest = std::max(deepest, ++depth);
        if ((c == ')' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

std::string nesting_message(const TranslationState& st, std::string_view text)
{
    const int depth = nesting_depth(text);
    if (depth <= kMaxNesting) return "";
    return cMT(st, "The expression is too deeply nested:") + " " + std::to_string(depth) + " " +
           cMT(st, "levels of brackets, at most") + " " + std::to_string(kMaxNesting);
}

std::string cannot_evaluate_message(const TranslationState& st, std::string_view text, const std::string& usual)
{
    std::string message = nesting_message(st, text);
    return message.empty() ? cMT(st, usual) : message;
}
