#pragma once
// The operator words of expressions (MOD, SHL, AND, EQ, NOT, HIGH, SIZEOF...) and the
// evaluation of an expression that holds one, with their precedence, in 64 bits.
//
// Highest first: unary - + ~ HIGH LOW; * / % MOD SHL SHR; + -; < > (the shifts of the plain
// operators); EQ NE LT LE GT GE (true -1, false 0); NOT; & AND; ^; | OR XOR. The plain
// operators keep the order they have among themselves without operator words.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class Op : uint8_t {
    None,
    // unary
    Negate,
    Plus,
    Complement,
    Not,
    High,
    Low,
    // binary
    Multiply,
    Divide,
    Modulo,
    ShiftLeft,
    ShiftRight,
    SymbolShiftLeft,
    SymbolShiftRight,
    Add,
    Subtract,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    And,
    SymbolXor,
    Or,
    Xor,
    // words that read a name: SIZEOF LENGTHOF SIZE LENGTH TYPE
    SizeOf,
    LengthOf,
    Size,
    Length,
    Type,
};

// The operator a word names in any case, Op::None for any other word.
Op operator_word(std::string_view word);
inline bool reads_name(Op op)
{
    return op >= Op::SizeOf;
}
inline bool is_unary(Op op)
{
    return op >= Op::Negate && op <= Op::Low;
}

struct ExpressionToken {
    enum class Kind : uint8_t { Value, Operator, Open, Close };
    Kind kind = Kind::Value;
    Op op = Op::None;
    int64_t value = 0;
};

// The value of the tokens, nothing when they are malformed, divide by zero or pass 64 bits.
// NOT complements the bits of `not_mask` (0FFFFh for a word, so AND AX, NOT 8000h clears bit
// 15); ~ complements all 64 as it does without operator words.
std::optional<int64_t> evaluate_tokens(const std::vector<ExpressionToken>& tokens, int64_t not_mask);
