// Literals of the evaluator window and the formatting of its results.
#include "numbers/evaluator_text.h"

#include <cstring>

#include "numbers/literals.h"

namespace {

bool is_literal_char(char c)
{
    // c must not be 0, because strchr also finds the terminating zero; make_all_decimal tests for
    // that first.
    return hex_digit_value(c) >= 0 || std::strchr("HhOoBb", c) != nullptr;
}

bool ends_literal(char c)
{
    return c != 0 && std::strchr(" +-*/()^~<>&|%", c) != nullptr;
}

int64_t apply_sign_rule(int64_t v, SignRule rule)
{
    // 0FFFFh becomes -1 as a signed word, while 12345h is too wide for the rule and stays as it
    // is.
    if (rule == SignRule::SignedWord && v >= 0x8000 && v <= 0xFFFF) return v - 0x10000;
    if (rule == SignRule::SignedByte && v >= 0x80 && v <= 0xFF) return v - 0x100;
    return v;
}

// The longest leading decimal number, with an exponent E or D followed by digits (1e3 is 1000).
bool leading_decimal(const std::string& literal, int64_t& v)
{
    constexpr int64_t kLimit = INT32_MAX;
    size_t i = 0;
    v = 0;
    for (; i < literal.size() && literal[i] >= '0' && literal[i] <= '9'; ++i) {
        v = v * 10 + (literal[i] - '0');
        // Tested after every digit, so v stays far below the 64-bit limit.
        if (v > kLimit) return false;
    }
    // No digits at all count as 0, and a single character after the digits cannot be an exponent
    // with its digits.
    if (i == 0 || i + 1 >= literal.size()) return true;
    char e = literal[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return true;
    size_t j = i + 1;
    int exponent = 0;
    for (; j < literal.size() && literal[j] >= '0' && literal[j] <= '9'; ++j)
        exponent = exponent < 100 ? exponent * 10 + (literal[j] - '0') : exponent;
    // Stops early for 0, so 0e99 is 0, and fails as soon as the limit is passed: 3e9 does not fit.
    for (int k = 0; k < exponent && v != 0; ++k) {
        v *= 10;
        if (v > kLimit) return false;
    }
    return true;
}

bool literal_value(const std::string& literal, SignRule rule, int64_t& v, std::string& failure)
{
    // Setting bit 20h turns capitals into small letters and leaves digits unchanged. The literal
    // must not be empty.
    char suffix = char(literal.back() | 0x20);
    if (suffix == 'h') {
        // Hexadecimal and octal go through binary text so that bin_to_long does the range handling
        // for all three. Plain decimals skip the sign rule.
        v = apply_sign_rule(bin_to_long(hex_str_to_bin(literal) + "b"), rule);
    } else if (suffix == 'o') {
        v = apply_sign_rule(bin_to_long(oct_str_to_bin(literal) + "b"), rule);
    } else if (suffix == 'b') {
        v = apply_sign_rule(bin_to_long(literal), rule);
    } else if (!leading_decimal(literal, v)) {
        failure = "Overflow: " + literal + " does not fit 32 bits";
        return false;
    }
    return true;
}

}  // namespace

bool make_all_decimal(const std::string& text, SignRule rule, std::string& out, std::string& failure)
{
    out.clear();
    std::string literal;
    // Runs one step past the end, where c is 0, so that a literal at the very end is converted
    // too: "10h+5" becomes "16+5".
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : 0;
        if (c && is_literal_char(c)) {
            literal += c;
            continue;
        }
        if (c && !ends_literal(c)) continue;  // dropped, the literal goes on
        if (!literal.empty()) {
            int64_t v = 0;
            // On failure out keeps the part converted so far, so the caller should go by the
            // return value.
            if (!literal_value(literal, rule, v, failure)) return false;
            // A sign rule can put a minus after an operator: "5-0FFFFh" as signed words becomes
            // "5--1".
            out += std::to_string(v);
            literal.clear();
        }
        if (c) out += c;
    }
    return true;
}

std::string evaluator_result_text(int32_t v, ResultRadix radix)
{
    switch (radix) {
    case ResultRadix::Decimal: return std::to_string(v);
    case ResultRadix::Hex: return to_hex_h(v);
    case ResultRadix::Oct: return to_octal(v) + "o";
    case ResultRadix::Bin: break;
    }
    // The narrowest width that shows the value: a byte, a word, or all 32 bits.
    if (v >= -128 && v <= 255) return byte_to_bin(get_low_byte(to_signed_int(v))) + "b";
    // 200 is shown as a byte, 300 and -200 as a word, 70000 as 32 bits.
    if (v > 65535 || v < -32768) return long_to_bin(v) + "b";
    return int_to_bin(to_signed_int(v)) + "b";
}
