/*
 * Checks the texts of the evaluator and of the number convertor. Literals inside an expression are
 * rewritten as decimal, results are printed in a chosen radix, and the convertor fills its boxes
 * from one hex text or reads a typed box back as a word. Rows that must succeed go through
 * decimal_of; the failing ones call make_all_decimal themselves, because they need its return
 * value and its failure text.
 */
#include <gtest/gtest.h>

#include "numbers/convertor_values.h"
#include "numbers/evaluator_text.h"

namespace {

std::string decimal_of(const std::string& text, SignRule rule = SignRule::Unsigned)
{
    std::string out, failure;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(make_all_decimal(text, rule, out, failure)) << text << ": " << failure;
    return out;
}

TEST(EvaluatorText, LiteralsBecomeDecimal)
{
    struct Case {
        const char* in;
        // The rule changes suffixed literals that fit its width exactly: 0FFFFh is -1 as a signed
        // word but stays 65535 under SignedByte, and the decimal 65535 is left alone. Characters
        // that form no number are dropped, so "1.5" becomes 15, and both E and D start an
        // exponent.
        SignRule rule;
        const char* out;
    } cases[] = {
        {"0FFh+1", SignRule::Unsigned, "255+1"},
        {"FFh+1", SignRule::Unsigned, "255+1"},
        {"1B*1Bh", SignRule::Unsigned, "1*27"},
        {"17o", SignRule::Unsigned, "15"},
        {"0FFFFh", SignRule::SignedWord, "-1"},
        {"0FFh", SignRule::SignedByte, "-1"},
        {"0FFFFh", SignRule::SignedByte, "65535"},
        {"65535", SignRule::SignedWord, "65535"},
        {"FF", SignRule::Unsigned, "0"},
        {"1.5", SignRule::Unsigned, "15"},
        {"1e3 + 2D2", SignRule::Unsigned, "1000 + 200"},
        {"1e", SignRule::Unsigned, "1"},
        {"(x)", SignRule::Unsigned, "()"},
    };
    for (const auto& c : cases) EXPECT_EQ(decimal_of(c.in, c.rule), c.out) << c.in;

    std::string out, failure;
    // The limit is the largest int32, checked after the exponent is applied, so 3e9 fails as well.
    EXPECT_FALSE(make_all_decimal("2147483648", SignRule::Unsigned, out, failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_FALSE(make_all_decimal("3e9", SignRule::Unsigned, out, failure));
    EXPECT_TRUE(make_all_decimal("2147483647", SignRule::Unsigned, out, failure));
}

TEST(EvaluatorText, ResultsInEveryRadix)
{
    struct Case {
        int32_t v;
        // Binary results take 8, 16 or 32 digits, the least that holds the value: 200 and -1 fit
        // 8, 300 and -129 need 16, 70000 needs 32.
        ResultRadix radix;
        const char* text;
    } cases[] = {
        {255, ResultRadix::Hex, "0FFh"},
        {9, ResultRadix::Hex, "9"},
        {10, ResultRadix::Hex, "0Ah"},
        {8, ResultRadix::Oct, "10o"},
        {-1, ResultRadix::Oct, "37777777777o"},
        {-5, ResultRadix::Decimal, "-5"},
        {-1, ResultRadix::Bin, "11111111b"},
        {200, ResultRadix::Bin, "11001000b"},
        {300, ResultRadix::Bin, "0000000100101100b"},
        {-129, ResultRadix::Bin, "1111111101111111b"},
        {70000, ResultRadix::Bin, "00000000000000010001000101110000b"},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluator_result_text(c.v, c.radix), c.text) << c.v;
}

TEST(ConvertorValues, EveryBoxFromTheHexBox)
{
    ConvertorTexts t = convertor_texts("FFFF", false);
    EXPECT_EQ(t.dec_signed, "-1");
    EXPECT_EQ(t.dec_unsigned, "65535");
    EXPECT_EQ(t.oct, "177777");
    EXPECT_EQ(t.bin, std::string(16, '1'));
    EXPECT_EQ(t.char_high, 255);
    EXPECT_EQ(t.char_low, 255);

    // With true the value is read as a byte: 80h is 128 - 256 = -128 signed, and the binary text
    // has 8 digits.
    t = convertor_texts("80", true);
    EXPECT_EQ(t.dec_signed, "-128");
    EXPECT_EQ(t.dec_unsigned, "128");
    EXPECT_EQ(t.oct, "200");
    EXPECT_EQ(t.bin, "10000000");

    t = convertor_texts("", false);
    EXPECT_EQ(t.dec_signed, "0");
    // Reading stops at the first character that is no hex digit, so "1x2" is 1.
    t = convertor_texts("1x2", false);
    EXPECT_EQ(t.dec_unsigned, "1");
    EXPECT_EQ(t.char_low, 1);
    EXPECT_EQ(leading_hex_value("12c"), 0x12Cu);
}

TEST(ConvertorValues, TypedBoxesAsWords)
{
    EXPECT_EQ(value_of_decimal_box("-1"), -1);
    EXPECT_EQ(value_of_decimal_box("65535"), -1);
    // Values beyond a word give 0, also when the digits would overflow any integer, as the forty
    // nines do.
    EXPECT_EQ(value_of_decimal_box("70000"), 0);
    EXPECT_EQ(value_of_decimal_box("12abc"), 12);
    EXPECT_EQ(value_of_decimal_box(""), 0);
    EXPECT_EQ(value_of_decimal_box(std::string(40, '9')), 0);
    EXPECT_EQ(value_of_octal_box("177777"), -1);
    EXPECT_EQ(value_of_octal_box("17"), 15);
    EXPECT_EQ(value_of_binary_box("1010"), 10);
    // The value is printed as an unsigned word, without padding, leading zero or suffix.
    EXPECT_EQ(word_hex(-1), "FFFF");
    EXPECT_EQ(word_hex(300), "12C");
    EXPECT_EQ(word_hex(0), "0");
}

}  // namespace
