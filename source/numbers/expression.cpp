// Operand expressions: words become decimal values, the analyser computes the arithmetic.
#include "numbers/expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "numbers/keyword_operators.h"
#include "numbers/literals.h"
#include "numbers/symbol_table.h"
#include "platform/analyser/analyser.h"
#include "text/name_hash.h"

namespace {

enum class WordKind { Value, AddressRegister, Ignored, Operator, Unknown, Failed };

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

// The value of a word that is_number has just accepted, by its radix. A word's literals stop
// at 16 bits in hexadecimal and octal; a dword's take 32 bits in every radix.
bool literal_value(std::string_view word, int radix, ValueWidth width, int64_t& v)
{
    const bool dword = width == ValueWidth::Dword;
    const int64_t limit = dword ? UINT32_MAX : 0xFFFF;
    switch (radix) {
    case 11: return digits_value(word, word.size() - 1, 16, limit, v);
    case 12: return digits_value(word, word.size() - 1, 8, limit, v);
    case 13: v = bin_to_long(std::string(word)); return true;
    case 14: return digits_value(word, word.size() - 1, 10, dword ? UINT32_MAX : INT32_MAX, v);
    default: return digits_value(word, word.size(), 10, dword ? UINT32_MAX : INT32_MAX, v);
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

WordValue literal(std::string_view word, int radix, ValueWidth width)
{
    WordValue w;
    w.kind = literal_value(word, radix, width, w.value) ? WordKind::Value : WordKind::Failed;
    return w;
}

WordValue value_word(const OperandLookup& lookup, std::string_view word, ValueWidth width)
{
    const bool digit_first = word[0] >= '0' && word[0] <= '9';
    // A literal never names a variable, so the symbol lookups can be skipped for it.
    if (digit_first) {
        if (const int radix = literal_radix(word)) return literal(word, radix, width);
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
        if (radix >= 11 && radix <= 13) return literal(word, radix, width);
        return symbol_offset(lookup, word, {});
    }
    if (lookup.is_base_index_register(word))
        return WordValue{
            .kind = WordKind::AddressRegister, .value = 0, .variable_size = std::nullopt, .reads_offset = false};
    // Names come first: a program may call a variable SIZE or TYPE.
    const WordKind kind = is_ignored_keyword(word)          ? WordKind::Ignored
                          : operator_word(word) != Op::None ? WordKind::Operator
                                                            : WordKind::Unknown;
    return WordValue{.kind = kind, .value = 0, .variable_size = std::nullopt, .reads_offset = false};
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

int64_t expression_value(std::string_view expr, ValueWidth width)
{
    if (const auto sum = plain_sum(expr)) return *sum;
    if (width == ValueWidth::Word) return eval_with_analyser(std::string(expr));
    return eval_wide_with_analyser(std::string(expr)).value_or(kAnalyserError);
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

bool in_range(int64_t v, ValueWidth width)
{
    return width == ValueWidth::Word ? v >= -32768 && v <= 65535 : v >= INT32_MIN && v <= int64_t(UINT32_MAX);
}

// The value, cut to a word, of a full value; a failure when it is out of the width's range.
ExpressionResult finish(ExpressionResult r, ValueWidth width)
{
    if (!in_range(r.full_value, width)) {
        r.failed = true;
        r.value = 0;
        return r;
    }
    r.value = to_signed_int(int64_t(uint16_t(r.full_value)));
    return r;
}

// What SIZEOF, LENGTHOF, SIZE, LENGTH and TYPE give for a symbol: sizes from its record, item
// counts from its data definition. TYPE also takes the size words and NEAR or FAR.
std::optional<int64_t> name_value(Op op, const SymbolRecord* r, std::string_view word)
{
    if (!r) {
        if (op != Op::Type) return std::nullopt;
        if (equals_ignore_case(word, "BYTE")) return 1;
        if (equals_ignore_case(word, "WORD")) return 2;
        if (equals_ignore_case(word, "DWORD")) return 4;
        if (equals_ignore_case(word, "NEAR")) return 0xFFFF;
        if (equals_ignore_case(word, "FAR")) return 0xFFFE;
        return std::nullopt;
    }
    if (r->size < 0) {
        // Labels and procedures have a distance; segments and constants no type.
        if (op != Op::Type) return 0;
        if (r->kind == "FAR") return 0xFFFE;
        return r->kind == "LABEL" || r->kind == "NEAR" ? 0xFFFF : 0;
    }
    const bool data = r->kind == "VAR";
    const int64_t items = data ? r->items : 1, first = data ? r->first_items : 1;
    switch (op) {
    case Op::SizeOf: return r->size * items;
    case Op::LengthOf: return items;
    case Op::Size: return r->size * first;
    case Op::Length: return first;
    default: return r->size;
    }
}

// Turns the text into tokens for evaluate_tokens: an expression with operator words.
class KeywordTokens {
public:
    KeywordTokens(const OperandLookup& lookup, ValueWidth width) : lookup_(lookup), width_(width) {}

    // Works out the text; false when a literal is out of range.
    bool read(std::string_view text)
    {
        size_t word_start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            const bool at_end = i == text.size();
            if (!at_end && !is_expression_separator(text[i])) continue;
            if (i > word_start && !word(text.substr(word_start, i - word_start))) return false;
            if (!at_end) separator(text[i]);
            word_start = i + 1;
        }
        if (name_op_ != Op::None) tokens_.push_back({ExpressionToken::Kind::Value, Op::None, 0});
        return true;
    }

    ExpressionResult& result() { return r_; }
    const std::vector<ExpressionToken>& tokens() const { return tokens_; }
    bool seen() const { return seen_; }

private:
    using Kind = ExpressionToken::Kind;

    bool after_value() const
    {
        return !tokens_.empty() && (tokens_.back().kind == Kind::Value || tokens_.back().kind == Kind::Close);
    }

    void push_operator(Op op) { tokens_.push_back({Kind::Operator, op, 0}); }

    void push_value(int64_t v)
    {
        seen_ = true;
        tokens_.push_back({Kind::Value, Op::None, v});
    }

    // A word that gives no value takes the operator in front of it along, as in a plain
    // expression: [BX+5] adds 5, 5+SI is 5.
    void drop_operator()
    {
        if (!tokens_.empty() && tokens_.back().kind == Kind::Operator && tokens_.back().op != Op::Not &&
            !reads_name(tokens_.back().op))
            tokens_.pop_back();
    }

    void separator(char c)
    {
        switch (c) {
        case ' ': return;
        case '(':
        case '[':
        case '{': tokens_.push_back({Kind::Open, Op::None, 0}); return;
        case ')':
        case ']':
        case '}': tokens_.push_back({Kind::Close, Op::None, 0}); return;
        case '+': push_operator(after_value() ? Op::Add : Op::Plus); return;
        case '-': push_operator(after_value() ? Op::Subtract : Op::Negate); return;
        case '~': push_operator(Op::Complement); return;
        case '*': push_operator(Op::Multiply); return;
        case '/': push_operator(Op::Divide); return;
        case '%': push_operator(Op::Modulo); return;
        case '<': push_operator(Op::SymbolShiftLeft); return;
        case '>': push_operator(Op::SymbolShiftRight); return;
        case '&': push_operator(Op::And); return;
        case '^': push_operator(Op::SymbolXor); return;
        default: push_operator(Op::Or); return;  // '|'
        }
    }

    bool word(std::string_view w)
    {
        if (name_op_ != Op::None) {
            const Op op = name_op_;
            name_op_ = Op::None;
            const SymbolRecord* record = lookup_.record_named(w);
            const std::optional<int64_t> v = name_value(op, record, w);
            if (record && record->kind == "VAR" && op != Op::Type) r_.reads_counts = r_.reads_offsets = true;
            if (v) {
                push_value(*v);
            } else {
                // Nothing known by that name: no value, as an unknown word alone.
                r_.unknown_word = true;
                tokens_.push_back({Kind::Value, Op::None, 0});
            }
            return true;
        }
        const WordValue v = value_word(lookup_, w, width_);
        if (v.variable_size) r_.variable_size = v.variable_size;
        r_.reads_offsets = r_.reads_offsets || v.reads_offset;
        switch (v.kind) {
        case WordKind::Value: push_value(v.value); return true;
        case WordKind::AddressRegister:
            seen_ = true;
            drop_operator();
            return true;
        case WordKind::Ignored: return true;
        case WordKind::Operator: operator_named(operator_word(w)); return true;
        case WordKind::Unknown:
            r_.unknown_word = true;
            drop_operator();
            return true;
        case WordKind::Failed: return false;
        }
        return true;
    }

    void operator_named(Op op)
    {
        if (reads_name(op)) name_op_ = op;
        else push_operator(op);
    }

    const OperandLookup& lookup_;
    ValueWidth width_;
    ExpressionResult r_;
    std::vector<ExpressionToken> tokens_;
    Op name_op_ = Op::None;  // waiting for the name it reads
    bool seen_ = false;
};

ExpressionResult keyword_expression(const OperandLookup& lookup, std::string_view text, ValueWidth width)
{
    KeywordTokens t(lookup, width);
    if (!t.read(text)) return failed_literal(t.result());
    ExpressionResult& r = t.result();
    if (!t.seen()) r.failed = true;
    if (t.tokens().empty()) {
        r.full_value = 0;
    } else {
        const std::optional<int64_t> v =
            evaluate_tokens(t.tokens(), width == ValueWidth::Word ? 0xFFFF : int64_t(UINT32_MAX));
        r.full_value = v && *v >= INT32_MIN && *v <= int64_t(UINT32_MAX) ? *v : kAnalyserError;
    }
    return finish(r, width);
}

}  // namespace

ExpressionResult evaluate_expression(const OperandLookup& lookup, std::string_view text, ValueWidth width)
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
            const WordValue w = value_word(lookup, text.substr(word_start, i - word_start), width);
            if (w.variable_size) r.variable_size = w.variable_size;
            r.reads_offsets = r.reads_offsets || w.reads_offset;
            switch (w.kind) {
            case WordKind::Value:
                seen = true;
                join_value(expr, op, w.value);
                break;
            case WordKind::AddressRegister: seen = true; break;
            case WordKind::Ignored: break;
            case WordKind::Operator: return keyword_expression(lookup, text, width);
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
    r.full_value = expression_value(trim_trailing_plus(expr), width);
    return finish(r, width);
}

std::optional<std::string> with_location(std::string_view text, int32_t location)
{
    if (text.find('$') == std::string_view::npos) return std::nullopt;
    auto in_name = [&](size_t i) {
        if (i >= text.size()) return false;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        return std::isalnum(c) || c == '_' || c == '@' || c == '?' || c == '$' || c == '.';
    };
    std::string result;
    bool replaced = false;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote || c == '\'' || c == '"') {
            quote = quote == c ? 0 : quote ? quote : c;
        } else if (c == '$' && !(i > 0 && in_name(i - 1)) && !in_name(i + 1)) {
            result += std::to_string(location);
            replaced = true;
            continue;
        }
        result += c;
    }
    if (!replaced) return std::nullopt;
    return result;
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
