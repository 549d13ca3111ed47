/*
 * Recognises operator words and computes a token list by recursive descent, in 64-bit arithmetic.
 * Each binding level reads its operands from the next tighter one, down to unary operators, values
 * and brackets, where a bracket starts again at the loosest level. The levels share one position
 * that only moves forward and one depth counter. An empty optional means failure at any stage and
 * is passed up unchanged, so a bad operand, an overflow or a missing bracket leaves the whole
 * expression without a value.
 */
#include "numbers/keyword_operators.h"

#include <array>
#include <string_view>

#include "text/name_hash.h"

namespace {

struct OperatorName {
    std::string_view name;
    Op op;
};

constexpr std::array<OperatorName, 20> kOperatorNames = {{
    {"MOD", Op::Modulo},
    {"SHL", Op::ShiftLeft},
    {"SHR", Op::ShiftRight},
    {"AND", Op::And},
    {"OR", Op::Or},
    {"XOR", Op::Xor},
    {"NOT", Op::Not},
    {"EQ", Op::Equal},
    {"NE", Op::NotEqual},
    {"LT", Op::Less},
    {"LE", Op::LessEqual},
    {"GT", Op::Greater},
    {"GE", Op::GreaterEqual},
    {"HIGH", Op::High},
    {"LOW", Op::Low},
    {"SIZEOF", Op::SizeOf},
    {"LENGTHOF", Op::LengthOf},
    {"SIZE", Op::Size},
    {"LENGTH", Op::Length},
    {"TYPE", Op::Type},
}};

// Binding levels of the binary operators, loosest 1; NOT stands alone at kNotLevel.
constexpr int kNotLevel = 4;
// Must equal the highest level that level_of returns, because level() hands over to unary() just
// past it.
constexpr int kTightestBinary = 8;

// The word shifts bind tighter than the symbol shifts: 1 + 2 SHL 3 is 1 + 16 = 17, while 1 + 2 < 3
// shifts the sum and gives 24. Operators that are not binary get 0, which matches no level and so
// ends the operand in front of them.
int level_of(Op op)
{
    switch (op) {
    case Op::Or:
    case Op::Xor: return 1;
    case Op::SymbolXor: return 2;
    case Op::And: return 3;
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual: return 5;
    case Op::SymbolShiftLeft:
    case Op::SymbolShiftRight: return 6;
    case Op::Add:
    case Op::Subtract: return 7;
    case Op::Multiply:
    case Op::Divide:
    case Op::Modulo:
    case Op::ShiftLeft:
    case Op::ShiftRight: return 8;
    default: return 0;
    }
}

using Value = std::optional<int64_t>;

// Deep enough for any real operand, shallow enough that "((((..." cannot exhaust the stack.
constexpr int kMaxDepth = 200;

Value shift(bool left, int64_t a, int64_t n)
{
    if (n < 0) return std::nullopt;
    // From 63 places on only the sign is left, and a C++ shift by 64 or more would be undefined.
    if (!left) return n >= 63 ? (a < 0 ? -1 : 0) : a >> n;
    int64_t r = 0;
    // Multiplying by a power of two lets the builtin detect overflow. Counts above 62 are refused
    // first, since 1 << 63 does not fit int64_t.
    if (n > 62 || __builtin_mul_overflow(a, int64_t(1) << n, &r)) return std::nullopt;
    return r;
}

Value truth(bool b)
{
    // True has all bits set, so AND, OR and NOT work on comparison results as they do on numbers.
    return b ? -1 : 0;
}

Value apply_binary(Op op, int64_t a, int64_t b)
{
    int64_t r = 0;
    switch (op) {
    case Op::Add: return __builtin_add_overflow(a, b, &r) ? Value() : Value(r);
    case Op::Subtract: return __builtin_sub_overflow(a, b, &r) ? Value() : Value(r);
    case Op::Multiply: return __builtin_mul_overflow(a, b, &r) ? Value() : Value(r);
    case Op::Divide:
    case Op::Modulo:
        // INT64_MIN / -1 overflows, which is undefined in C++ just as division by zero is.
        if (b == 0 || (a == INT64_MIN && b == -1)) return std::nullopt;
        return op == Op::Divide ? a / b : a % b;
    case Op::ShiftLeft:
    case Op::SymbolShiftLeft: return shift(true, a, b);
    case Op::ShiftRight:
    case Op::SymbolShiftRight: return shift(false, a, b);
    case Op::Equal: return truth(a == b);
    case Op::NotEqual: return truth(a != b);
    case Op::Less: return truth(a < b);
    case Op::LessEqual: return truth(a <= b);
    case Op::Greater: return truth(a > b);
    case Op::GreaterEqual: return truth(a >= b);
    case Op::And: return a & b;
    case Op::Or: return a | b;
    case Op::Xor:
    case Op::SymbolXor: return a ^ b;
    default: return std::nullopt;
    }
}

Value apply_unary(Op op, int64_t v)
{
    switch (op) {
    case Op::Negate: return v == INT64_MIN ? Value() : Value(-v);
    case Op::Plus: return v;
    case Op::Complement: return ~v;
    // Bits 8 to 15 only: 1234h gives 12h, and anything above the low word is discarded.
    case Op::High: return (v >> 8) & 0xFF;
    case Op::Low: return v & 0xFF;
    default: return std::nullopt;
    }
}

class TokenParser {
public:
    TokenParser(const std::vector<ExpressionToken>& tokens, int64_t not_mask) : tokens_(tokens), not_mask_(not_mask) {}

    Value parse()
    {
        Value v = level(1);
        // Tokens left over, such as a closing bracket without its opener or two values in a row,
        // make the expression fail.
        return pos_ == tokens_.size() ? v : Value();
    }

private:
    using Kind = ExpressionToken::Kind;

    const ExpressionToken* peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }

    bool next_is_operator(Op op) const
    {
        const ExpressionToken* t = peek();
        return t && t->kind == Kind::Operator && t->op == op;
    }

    Value level(int n)
    {
        if (n > kTightestBinary) return unary();
        if (n == kNotLevel) {
            if (!next_is_operator(Op::Not)) return level(n + 1);
            ++pos_;
            // Returning without lowering depth_ does no harm: the failure ends the whole parse.
            if (++depth_ > kMaxDepth) return std::nullopt;
            // Staying on the same level lets NOT NOT 5 nest, and puts comparisons inside the
            // operand: NOT 1 EQ 2 negates the comparison.
            Value v = level(n);
            --depth_;
            // The mask keeps the result unsigned within the width: with 0FFFFh, NOT 5 is 65530,
            // whereas Complement gives -6.
            return v ? Value(~*v & not_mask_) : v;
        }
        Value left = level(n + 1);
        for (const ExpressionToken* t = peek(); left && t && t->kind == Kind::Operator && level_of(t->op) == n;
             t = peek()) {
            ++pos_;
            // Reading the right side one level tighter groups equal levels from the left: 10 - 3 -
            // 2 is 7 - 2 = 5.
            Value right = level(n + 1);
            if (!right) return std::nullopt;
            left = apply_binary(t->op, *left, *right);
        }
        return left;
    }

    Value unary()
    {
        const ExpressionToken* t = peek();
        if (!t) return std::nullopt;
        if (++depth_ > kMaxDepth) return std::nullopt;
        Value v;
        if (t->kind == Kind::Operator && t->op == Op::Not) {
            // Behind a tighter operator (5 + NOT 3) NOT takes what it would take alone.
            v = level(kNotLevel);
        } else if (t->kind == Kind::Operator && is_unary(t->op)) {
            ++pos_;
            // The operand is another unary, not a binary level, so HIGH 1234h + 1 is 12h + 1 =
            // 13h.
            v = unary();
            if (v) v = apply_unary(t->op, *v);
        } else {
            v = primary();
        }
        --depth_;
        return v;
    }

    Value primary()
    {
        // Needs a token at pos_; unary(), the only caller, has already checked that there is one.
        const ExpressionToken& t = tokens_[pos_];
        if (t.kind == Kind::Value) {
            ++pos_;
            return t.value;
        }
        if (t.kind != Kind::Open) return std::nullopt;
        ++pos_;
        // Brackets that held only a register: nothing to add.
        if (const ExpressionToken* close = peek(); close && close->kind == Kind::Close) {
            ++pos_;
            return 0;
        }
        Value v = level(1);
        const ExpressionToken* close = peek();
        if (!v || !close || close->kind != Kind::Close) return std::nullopt;
        ++pos_;
        return v;
    }

    // Held by reference, so the vector must outlive the parser and stay unchanged while it runs.
    const std::vector<ExpressionToken>& tokens_;
    int64_t not_mask_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

Op operator_word(std::string_view word)
{
    // The shortest names have two letters and the longest, LENGTHOF, eight; a longer name in the
    // table needs a wider bound here.
    if (word.size() < 2 || word.size() > 8) return Op::None;
    for (const OperatorName& o : kOperatorNames)
        if (equals_ignore_case(word, o.name)) return o.op;
    return Op::None;
}

std::optional<int64_t> evaluate_tokens(const std::vector<ExpressionToken>& tokens, int64_t not_mask)
{
    // An empty list gives no value, since unary() finds no token to read.
    return TokenParser(tokens, not_mask).parse();
}
