// Recursive-descent evaluation of the analyser's expressions.
#include "platform/analyser/analyser.h"

#include <optional>
#include <string_view>

namespace {

// Deep enough for any real operand, shallow enough that "((((..." cannot exhaust the stack.
constexpr int kMaxDepth = 200;

using Value = std::optional<int64_t>;

// Each level of precedence has a method that calls the next tighter one: |, ^, &, shifts, sums,
// products, then signs and primaries. An empty Value passes up through all of them and ends the
// parse, while failure_ keeps the reason. Since pos_ only moves forward, one Parser serves one
// parse.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // The value in 64 bits; parse() then requires it to fit 32.
    Value parse_wide()
    {
        Value v = parse_or();
        skip_blanks();
        // Text left behind a complete expression, as in "3)", makes the whole input malformed.
        if (pos_ != text_.size()) return std::nullopt;
        return v;
    }

    Value parse()
    {
        Value v = parse_wide();
        // Only the final value is held to 32 bits. Intermediate results may be larger, so
        // 4294967296/4 gives 1073741824.
        if (v && (*v < INT32_MIN || *v > INT32_MAX)) return fail(AnalyserFailure::overflow);
        return v;
    }

    // Why parse gave no value, when the reason is more than a malformed text.
    AnalyserFailure failure() const { return failure_; }

private:
    void skip_blanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    bool accept(char c)
    {
        skip_blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    char peek()
    {
        skip_blanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    // One precedence level of left-associative binary operators.
    template <typename Next, typename Apply>
    Value binary_level(const char* ops, Next next, Apply apply)
    {
        Value left = (this->*next)();
        // An operator of another level stays unread for a looser level to take. Folding each
        // result into left makes 10-3-2 equal 5.
        for (char c = peek(); left && c && std::string_view(ops).find(c) != std::string_view::npos; c = peek()) {
            ++pos_;
            Value right = (this->*next)();
            if (!right) return std::nullopt;
            left = apply(c, *left, *right);
        }
        return left;
    }

    Value parse_or()
    {
        return binary_level("|", &Parser::parse_xor, [](char, int64_t a, int64_t b) -> Value { return a | b; });
    }
    Value parse_xor()
    {
        return binary_level("^", &Parser::parse_and, [](char, int64_t a, int64_t b) -> Value { return a ^ b; });
    }
    Value parse_and()
    {
        return binary_level("&", &Parser::parse_shift, [](char, int64_t a, int64_t b) -> Value { return a & b; });
    }
    Value parse_shift()
    {
        // A single < or > is the shift operator; "1<<2" is malformed because the second < cannot
        // start an operand. Sums bind tighter, so 1<2+1 is 8.
        return binary_level("<>", &Parser::parse_add,
                            [this](char op, int64_t a, int64_t n) { return shift(op, a, n); });
    }
    Value parse_add()
    {
        return binary_level("+-", &Parser::parse_mul, [this](char op, int64_t a, int64_t b) { return add(op, a, b); });
    }
    Value parse_mul()
    {
        return binary_level("*/%", &Parser::parse_unary,
                            [this](char op, int64_t a, int64_t b) { return multiply(op, a, b); });
    }

    Value fail(AnalyserFailure why)
    {
        failure_ = why;
        return std::nullopt;
    }

    Value shift(char op, int64_t a, int64_t n)
    {
        if (n < 0) return std::nullopt;
        // Counts of 63 and more are answered directly, because shifting an int64_t by 64 or more
        // is undefined; only the sign is left by then.
        if (op == '>') return n >= 63 ? (a < 0 ? -1 : 0) : a >> n;
        int64_t r = 0;
        // Multiplying by a power of two instead of shifting lets the builtin notice lost bits.
        // Counts above 62 are refused first, as 2^63 does not fit int64_t.
        if (n > 62 || __builtin_mul_overflow(a, int64_t(1) << n, &r)) return fail(AnalyserFailure::overflow);
        return r;
    }

    Value add(char op, int64_t a, int64_t b)
    {
        int64_t r = 0;
        bool overflow = op == '+' ? __builtin_add_overflow(a, b, &r) : __builtin_sub_overflow(a, b, &r);
        return overflow ? fail(AnalyserFailure::overflow) : Value(r);
    }

    Value multiply(char op, int64_t a, int64_t b)
    {
        if (op == '*') {
            int64_t r = 0;
            return __builtin_mul_overflow(a, b, &r) ? fail(AnalyserFailure::overflow) : Value(r);
        }
        if (b == 0) return fail(AnalyserFailure::division_by_zero);
        // The quotient would be 2^63, which int64_t cannot hold; C++ leaves the remainder
        // undefined for this pair too.
        if (a == INT64_MIN && b == -1) return fail(AnalyserFailure::overflow);
        // Both truncate toward zero: -7/2 is -3 and -7%2 is -1.
        return op == '/' ? a / b : a % b;
    }

    Value parse_unary()
    {
        // Nested parentheses and chains of signs all pass through here, so this one counter bounds
        // the recursion. The early return need not restore depth_, because the empty value ends
        // the parse.
        if (++depth_ > kMaxDepth) return std::nullopt;
        Value v;
        char c = peek();
        if (c == '-' || c == '+' || c == '~') {
            ++pos_;
            v = parse_unary();
            // INT64_MIN has no positive counterpart, so negating it gives no value.
            if (v && c == '-') v = *v == INT64_MIN ? Value() : Value(-*v);
            if (v && c == '~') v = ~*v;
        } else {
            v = parse_primary();
        }
        --depth_;
        return v;
    }

    Value parse_primary()
    {
        if (accept('(')) {
            Value v = parse_or();
            return v && accept(')') ? v : Value();
        }
        if (peek() < '0' || peek() > '9') return std::nullopt;
        int64_t v = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // A literal beyond 64 bits does not go through fail, so it counts as malformed and not
            // as overflow.
            if (__builtin_mul_overflow(v, int64_t(10), &v) || __builtin_add_overflow(v, int64_t(text_[pos_] - '0'), &v))
                return std::nullopt;
            ++pos_;
        }
        return v;
    }

    // A reference, not a copy: the string given to the constructor must outlive the parser.
    const std::string& text_;
    size_t pos_ = 0;
    int depth_ = 0;
    AnalyserFailure failure_ = AnalyserFailure::malformed;
};

bool is_analyser_operator(char c)
{
    static const std::string_view kOperators = "{}[]+-*/()^~%<>&|";
    return kOperators.find(c) != std::string_view::npos;
}

}  // namespace

bool qen_init_analyser()
{
    return true;
}

int32_t analyse(const std::string& expression)
{
    return analyse_with_failure(expression, nullptr);
}

// The failure is written only when there is no value. An expression may also evaluate to the
// number kAnalyserError, so a caller that needs to tell the two apart must preset the failure and
// look at it afterwards.
int32_t analyse_with_failure(const std::string& expression, AnalyserFailure* failure)
{
    Parser parser(expression);
    const Value v = parser.parse();
    if (v) return int32_t(*v);
    if (failure) *failure = parser.failure();
    return kAnalyserError;
}

std::string normalise_for_analyser(const std::string& expression)
{
    std::string text;
    text.reserve(expression.size());
    for (char c : expression) {
        if (c == ' ' || c == '\t') continue;
        text += c == '{' || c == '[' ? '(' : c == '}' || c == ']' ? ')' : c;
    }
    // Read from the right so that a minus in front of a number, with an operator or nothing
    // on its left, becomes a parenthesised negative literal. Built reversed, then turned.
    std::string reversed;
    // The digits of the number being read, last one first, held back until the character on its
    // left decides how they are written.
    std::string run_reversed;
    reversed.reserve(text.size() + 8);
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            run_reversed += c;
        } else if (is_analyser_operator(c)) {
            if (!run_reversed.empty() && c == '-' && (i == 0 || is_analyser_operator(text[i - 1]))) {
                reversed += ')';
                reversed += run_reversed;
                // For 5*-3 the pieces up to here are ")3-( ", and the final turn makes the text
                // "5* (-3)". Each such rewrite adds three characters, which count toward the
                // length limit of the callers.
                reversed += "-( ";
            } else {
                reversed += run_reversed;
                reversed += c;
            }
            run_reversed.clear();
        }
    }
    // A number at the very start has no operator on its left to write it out.
    reversed += run_reversed;
    return std::string(reversed.rbegin(), reversed.rend());
}

int32_t eval_with_analyser(const std::string& expression, std::string* failure)
{
    std::string text = normalise_for_analyser(expression);
    // An expression with nothing left after normalising counts as 0, not as an error.
    if (text.empty()) return 0;
    // The analyser's buffer holds 99 characters and the terminating zero.
    if (text.size() >= 100) {
        if (failure)
            *failure =
                "Expression too long for the analyser (" + std::to_string(text.size()) + " characters, at most 99)";
        return kAnalyserError;
    }
    AnalyserFailure why = AnalyserFailure::malformed;
    // The preset malformed stays in place when there is a value, so a genuine result equal to
    // kAnalyserError gets no failure text below.
    const int32_t v = analyse_with_failure(text, &why);
    // A malformed text keeps the analyser's value; arithmetic that has none is described.
    if (v == kAnalyserError && failure && why != AnalyserFailure::malformed)
        *failure =
            why == AnalyserFailure::division_by_zero ? "Division by zero" : "Overflow: the value does not fit 32 bits";
    return v;
}

// Normalises and limits the length as eval_with_analyser does, but keeps 64 bits and gives no
// reason for a failure: 4294967295 is returned as it is, where the 32-bit path reports an
// overflow.
std::optional<int64_t> eval_wide_with_analyser(const std::string& expression)
{
    std::string text = normalise_for_analyser(expression);
    if (text.empty()) return 0;
    if (text.size() >= 100) return std::nullopt;
    Parser parser(text);
    return parser.parse_wide();
}
