/*
 * Checks the evaluator of integer expressions and the bridge that prepares assembler text for it.
 * The bridge removes blanks, turns square and curly brackets into round ones, puts signed numbers
 * in brackets, and only then evaluates. Both report failure through a returned value outside the
 * 16-bit range.
 */
#include <gtest/gtest.h>

#include "platform/analyser/analyser.h"

namespace {

TEST(Analyser, OperatorsAndPrecedence)
{
    // Here < and > shift left and right, and bind less tightly than +: 1+1<2 is 2 shifted by 2, or
    // 8. In 1|2^3&4 the & goes first (0), then ^ (2), then | (3). Steps may exceed 32 bits if the
    // result fits, as in 1<31>31.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"7/2", 3},
        {"-7/2", -3},
        {"7%3", 1},
        {"-7%3", -1},
        {"10-4-3", 3},
        {"64/4/2", 8},
        {"1<4", 16},
        {"256>4", 16},
        {"1+1<2", 8},
        {"6&3", 2},
        {"6^3", 5},
        {"6|3", 7},
        {"1|2^3&4", 3},
        {"~0", -1},
        {"-(-5)", 5},
        {"+5", 5},
        {"--5", 5},
        {"2*-3", -6},
        {" ( 1 + 2 ) ", 3},
        {"2147483647", INT32_MAX},
        {"(-2147483648)", INT32_MIN},
        {"4294967295&65535", 65535},
        {"3000000000-2999999999", 1},
        {"-1>1", -1},
        {"1<31>31", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(analyse(c.text), c.value) << c.text;
}

TEST(Analyser, ErrorsGiveAValueNoCallerAccepts)
{
    for (const char* text : {"1/0", "1%0", "", "()", "1+", "(1", "1)", "1 2", "a", "2147483648", "65536*65536", "1<64",
                             "1<-1", "99999999999999999999", "9223372036854775807+1", "5$"}) {
        int32_t v = analyse(text);
        // Accepted values span a 16-bit word, read as signed or unsigned.
        EXPECT_TRUE(v < -32768 || v > 65535) << text << " gave " << v;
    }
    // Nesting far beyond the limit ends with an error, not a stack overflow.
    EXPECT_EQ(analyse(std::string(100000, '(') + "1" + std::string(100000, ')')), kAnalyserError);
    EXPECT_EQ(analyse(std::string(100000, '~') + "1"), kAnalyserError);
    // Fifty levels must still work, so the nesting limit lies above that.
    EXPECT_EQ(analyse(std::string(50, '(') + "1" + std::string(50, ')')), 1);
}

TEST(AnalyserBridge, NormalisesSignsBracketsAndBlanks)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"-5", " (-5)"},     {"3*-5", "3* (-5)"}, {"2-5", "2-5"}, {"[2 + 3]", "(2+3)"}, {"{1}*2", "(1)*2"},
        {"2--3", "2- (-3)"}, {"-(5)", "-(5)"},    {"1x2", "12"},  {"\t1 +\t2", "1+2"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalise_for_analyser(c.in), c.out) << c.in;

    EXPECT_EQ(eval_with_analyser("3*-5"), -15);
    // Blank text counts as 0 here, whereas analyse gives an error for an empty one.
    EXPECT_EQ(eval_with_analyser("   "), 0);
    EXPECT_EQ(eval_with_analyser("[1+2]*{3}"), 9);
    EXPECT_TRUE(qen_init_analyser());
}

TEST(AnalyserBridge, RefusesTextsBeyondTheBuffer)
{
    std::string failure;
    std::string ninety_nine(99, '1');
    // 2 + 97 = 99 characters is the longest text accepted; the 100 below are refused with a
    // reason.
    EXPECT_EQ(eval_with_analyser("0*" + std::string(97, '0'), &failure), 0);
    EXPECT_TRUE(failure.empty());
    EXPECT_EQ(eval_with_analyser(ninety_nine + "1", &failure), kAnalyserError);
    EXPECT_FALSE(failure.empty());
    // Blanks do not count: they are removed first.
    failure.clear();
    EXPECT_EQ(eval_with_analyser("1" + std::string(500, ' ') + "+1", &failure), 2);
    EXPECT_TRUE(failure.empty());
}

}  // namespace
