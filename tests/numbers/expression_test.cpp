/*
 * Checks how operand texts become numbers. The fixture fills a symbol table, evaluate_expression
 * reads a text against its lookup, and the result carries the word value, the uncut full value, a
 * failure flag and notes on the symbols used. Tables of EvalCase go through expect_values, while
 * tests of a single note compare that field themselves. Random sums are also run through
 * eval_with_analyser, whose answer serves as the reference. Replacing $ is tested apart, as a
 * change to the text alone.
 */
#include <gtest/gtest.h>

#include "numbers/expression.h"
#include "numbers/lookup_fixture.h"
#include "platform/analyser/analyser.h"

#include <random>
#include <span>

namespace {

struct Expression : LookupFixture {
    void SetUp() override
    {
        // The last argument is the size: 2 for a word variable, 1 for a byte variable, and -1 for
        // a label. A label has an offset but gives no variable size.
        define("VAR", 0x10, 2);
        define("BVAR", 0x20, 1);
        define("START", 0x100, -1);
        define("CODE", 0x70, -5);
    }
};

// unknown and failed are separate: AX+1 meets an unknown word yet gives 1 without failing, while
// 5/0 fails without meeting one. The failing rows in these tables expect the value 0.
struct EvalCase {
    const char* text;
    int16_t value;
    bool failed;
    bool unknown;
};

// Each text's value, whether it failed (and so raises the line's flag) and met an unknown word.
void expect_values(const OperandLookup& lookup, std::span<const EvalCase> cases)
{
    for (const auto& c : cases) {
        const ExpressionResult r = evaluate_expression(lookup, c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.failed, c.failed) << c.text;
        EXPECT_EQ(r.effect(), c.failed ? FlagEffect::Raised : FlagEffect::Kept) << c.text;
        EXPECT_EQ(r.unknown_word, c.unknown) << c.text;
    }
}

TEST_F(Expression, ValuesOfOperands)
{
    // Registers such as BX count as 0, so w.[VAR+BX+1] is 10h + 0 + 1 = 11h. Spaces between digits
    // are dropped (2 3 is 23), < shifts left (1<4 is 16) and division drops the remainder (256 / 3
    // is 85). 0FFFFh fits a word but comes back as -1, because value is signed.
    const EvalCase cases[] = {
        {"5", 5, false, false},
        {"0FFFFh", -1, false, false},
        {"-32768", -32768, false, false},
        {"-1", -1, false, false},
        {"5+", 5, false, false},
        {"2 3", 23, false, false},
        {"5*(3+2)", 25, false, false},
        {"2-5", -3, false, false},
        {"3*-5", -15, false, false},
        {"2--3", 5, false, false},
        {"(-5)", -5, false, false},
        {"[BX+5]", 5, false, false},
        {"[BX]+2", 2, false, false},
        {"BX", 0, false, false},
        {"WORD PTR [BX+SI]", 0, false, false},
        {"AX+1", 1, false, true},
        {"DS: 5", 5, false, false},
        {"1010b+7o+0Ah+12d", 10 + 7 + 10 + 12, false, false},
        {"100h/3", 85, false, false},
        {"1<4", 16, false, false},
        {"7 & 3 | 8", 11, false, false},
        {"VAR+2", 0x12, false, false},
        {"OFFSET VAR", 0x10, false, false},
        {"[VAR]", 0x10, false, false},
        {"START", 0x100, false, false},
        {"CODE", 0x70, false, false},
        {"bvar[bx]", 0x20, false, false},
        {"w.[VAR+BX+1]", 0x11, false, false},
        {"ES:VAR", 0x10, false, false},
    };
    expect_values(lookup, cases);
}

TEST_F(Expression, FailuresRaiseTheFlagAndGiveZero)
{
    // The accepted range runs from -32768 to 65535, covering signed and unsigned words, so -32769
    // and 65536 fail just outside it; 200000o is also 65536. 65535*65535 has factors in range but
    // a product too large even for a signed 32-bit number.
    const EvalCase cases[] = {
        {"", 0, true, false},
        {"65536", 0, true, false},
        {"-32769", 0, true, false},
        {"10000h", 0, true, false},
        {"200000o", 0, true, false},
        {"99999999999", 0, true, false},
        {"12B", 0, true, true},
        {"NOWHERE", 0, true, true},
        {"DS:5", 0, true, true},
        {"5/0", 0, true, false},
        {"5%(3-3)", 0, true, false},
        {"(5", 0, true, false},
        {"65535*65535", 0, true, false},
    };
    expect_values(lookup, cases);
}

TEST_F(Expression, FullValueIsKeptBeforeTheCutToAWord)
{
    EXPECT_EQ(evaluate_expression(lookup, "0FFFFh").full_value, 65535);
    // A decimal past the word limit keeps its number here, while 10000h, also too large, gives a
    // value below the range instead.
    const ExpressionResult big = evaluate_expression(lookup, "70000");
    EXPECT_TRUE(big.failed);
    EXPECT_EQ(big.full_value, 70000);
    // A literal beyond its limit leaves a value no range test accepts.
    EXPECT_LT(evaluate_expression(lookup, "10000h").full_value, -32768);
}

TEST_F(Expression, LongAndHostileTextsFailWithoutCrashing)
{
    // 60 times two characters plus one makes 121. The sum itself would be only 61, so it is the
    // length that fails.
    std::string long_sum;
    for (int i = 0; i < 60; ++i) long_sum += "1+";
    long_sum += "1";
    const ExpressionResult r = evaluate_expression(lookup, long_sum);
    EXPECT_EQ(r.value, 0);
    EXPECT_TRUE(r.failed) << "more than the analyser's 99 characters";

    // One evaluation word holding a hundred thousand comma-separated names.
    std::string many_words;
    for (int i = 0; i < 100000; ++i) many_words += "X,";
    // Long runs of brackets or signs would exhaust the stack of a parser that recursed once for
    // each character.
    for (const std::string& text : {std::string(100000, '('), std::string(100000, '-') + "1", std::string(50000, 'A'),
                                    std::string("\x01\xFF\x80\t\r\n", 6), many_words}) {
        const ExpressionResult hostile = evaluate_expression(lookup, text);
        EXPECT_EQ(hostile.value, 0);
        EXPECT_TRUE(hostile.failed);
    }
}

// Only () and {} group for the analyser; [] become additions and add no level.
TEST_F(Expression, NestingDepthCountsTheAnalysersBrackets)
{
    // ))(1 gives 1, so unmatched closing brackets do not take the count below zero. Round and
    // curly brackets share one count: {(1)} is 2.
    const struct {
        std::string text;
        int depth;
    } cases[] = {
        {"1+2", 0},
        {"(1+2)*{3}", 1},
        {"[BX+((SI))]", 2},
        {"{(1)}", 2},
        {"))(1", 1},
        {std::string(50, '(') + "1" + std::string(50, ')'), 50},
        {std::string(60, '[') + "1" + std::string(60, ']'), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(nesting_depth(c.text), c.depth) << c.text;
}

TEST_F(Expression, VariableSizeFollowsTheLastVariableNamed)
{
    // Both sums have the same value, 30h; only the order of the names differs, and the later one
    // sets the size.
    EXPECT_EQ(evaluate_expression(lookup, "VAR+BVAR").variable_size, 1);
    EXPECT_EQ(evaluate_expression(lookup, "BVAR+VAR").variable_size, 2);
    EXPECT_EQ(evaluate_expression(lookup, "START+5").variable_size, std::nullopt);
    EXPECT_EQ(evaluate_expression(lookup, "[BX+2]").variable_size, std::nullopt);
}

// Whether a value read a symbol's offset decides how long a remembered answer holds: only an
// offset that went into the value counts, not a size looked up or a name that is missing.
TEST_F(Expression, OffsetsReadAreReported)
{
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {"VAR+2", true},      {"START", true},    {"OFFSET VAR", true}, {"ES:CODE", true}, {"5*(3+2)", false},
        {"[BX+SI+4]", false}, {"NOWHERE", false}, {"AX", false},        {"12B", false},    {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate_expression(lookup, c.text).reads_offsets, c.reads) << c.text;
}

// Sums of decimals are added up without the analyser; they must come out as the analyser
// computes them, its limits (99 characters, 32 bits) included.
TEST_F(Expression, SumsOfDecimalsAgreeWithTheAnalyser)
{
    std::mt19937 random(7);
    // About half the numbers are below 100 and the rest run up to 4294967295, the largest the
    // generator gives, so sums can fall inside the word range, outside it or beyond 32 bits.
    auto number = [&] { return std::to_string(random() % (random() % 2 ? 100 : 20000000000ull)); };
    for (int i = 0; i < 3000; ++i) {
        std::string text = std::string(i % 3 == 0 ? "" : i % 3 == 1 ? "+" : "- ") + number();
        for (int terms = int(random() % (i % 10 == 0 ? 40 : 4)); terms > 0; --terms)
            text += std::string(random() % 2 ? " + " : "-") + number();
        // Every fifth text is a run of ones at the edge of the analyser's 99 characters.
        if (i % 5 == 0) {
            text = i % 2 ? "-1" : "+1";
            // The text is 2 + 2k characters long for k from 44 to 51: with k = 48 it has 98 and
            // fits, with k = 49 it has 100 and does not.
            for (int k = 44 + int(random() % 8); k > 0; --k) text += "+1";
        }
        const int32_t expected = eval_with_analyser(text);
        const ExpressionResult r = evaluate_expression(lookup, text);
        // The analyser's 32-bit answer still has to pass the word limits. Inside them 40000 is
        // accepted and then compared as int16_t, which is -25536.
        const bool in_range = expected != kAnalyserError && expected >= -32768 && expected <= 65535;
        EXPECT_EQ(r.failed, !in_range) << text;
        if (in_range) {
            EXPECT_EQ(r.value, int16_t(expected)) << text;
        }
    }
}

// MASM's operator words, in any case, with MASM's precedence: * / MOD SHL SHR above + -,
// comparisons (-1 true, 0 false) below them, then NOT, AND, OR and XOR.
TEST_F(Expression, OperatorWords)
{
    // 1 + 2 SHL 3 is 1 + 16 = 17. NOT 1 EQ 1 is NOT of -1, so 0. NOT works within the word, so NOT
    // 8000h is 7FFFh, whereas ~8000h is -32769 and out of range. HIGH binds tighter than +, so
    // HIGH 1234h + 1 is 12h + 1 = 13h. In 1 + 1 < 2 SHL 1 the sum is 2 and the shift count 4,
    // giving 32.
    const EvalCase cases[] = {
        {"5 SHL 2", 20, false, false},
        {"0F0h shr 4", 15, false, false},
        {"1 + 2 SHL 3", 17, false, false},
        {"(1 + 2) SHL 3", 24, false, false},
        {"17 MOD 5", 2, false, false},
        {"17 mod 5 * 2", 4, false, false},
        {"0F0h AND 0FFh", 0xF0, false, false},
        {"0F0h and 3Ch or 1", 0x31, false, false},
        {"1 OR 2 XOR 3", 0, false, false},
        {"1 OR 2 AND 3", 3, false, false},
        {"NOT 0", -1, false, false},
        {"NOT 0FFFEh", 1, false, false},
        {"NOT 8000h", 0x7FFF, false, false},
        {"~8000h", 0, true, false},
        {"NOT 0FFh AND 0FFFFh", -256, false, false},
        {"NOT 1 EQ 1", 0, false, false},
        {"5 + NOT 0FFFEh", 6, false, false},
        {"3 EQ 3", -1, false, false},
        {"3 ne 3", 0, false, false},
        {"2 LT 3", -1, false, false},
        {"-1 LT 0", -1, false, false},
        {"3 LE 3", -1, false, false},
        {"4 GT 3", -1, false, false},
        {"3 GE 4", 0, false, false},
        {"1 + 1 EQ 2", -1, false, false},
        {"HIGH 1234h", 0x12, false, false},
        {"LOW 1234h", 0x34, false, false},
        {"low -1", 0xFF, false, false},
        {"HIGH 1234h + 1", 0x13, false, false},
        {"HIGH (1234h + 100h)", 0x13, false, false},
        // The plain operators keep their order among themselves.
        {"7 & 3 | 8 SHL 0", 11, false, false},
        {"1 + 1 < 2 SHL 1", 32, false, false},
        {"VAR SHL 1", 0x20, false, false},
        {"[BX + 2 SHL 1]", 4, false, false},
        {"[BX] + 2 SHL 1", 4, false, false},
        {"AX SHL 1", 0, true, true},
        {"1 SHL 16", 0, true, false},
        {"5 MOD 0", 0, true, false},
        {"5 SHL", 0, true, false},
        {"65535 EQ 65535 SHL 40", 0, false, false},
    };
    expect_values(lookup, cases);
}

// SIZEOF, LENGTHOF, SIZE, LENGTH and TYPE read a variable's size and its data's item counts;
// a name in the table is the name, not the operator.
TEST_F(Expression, OperatorsThatReadANameAndNamesThatWin)
{
    // The last two numbers are the item counts: SIZEOF is the size times the first (DBL: 4 * 3 =
    // 12), and SIZE is the size times the second (MSG: 1 * 1 = 1). TYPE needs no counts, so it
    // leaves reads_counts false.
    table.append(SymbolRecord{"ARR", 0x30, 2, "VAR", "", 10, 10});
    table.append(SymbolRecord{"MSG", 0x44, 1, "VAR", "", 6, 1});
    table.append(SymbolRecord{"FARP", 0x50, -1, "FAR", ""});
    table.append(SymbolRecord{"DBL", 0x60, 4, "VAR", "", 3, 1});
    struct Case {
        const char* text;
        int16_t value;
        bool counts;
    } cases[] = {
        {"SIZEOF ARR", 20, true},      {"LENGTHOF arr", 10, true},  {"SIZE ARR", 20, true},
        {"LENGTH ARR", 10, true},      {"TYPE ARR", 2, false},      {"sizeof msg", 6, true},
        {"LENGTH MSG", 1, true},       {"SIZE MSG", 1, true},       {"TYPE MSG", 1, false},
        {"TYPE DBL", 4, false},        {"SIZEOF DBL", 12, true},    {"TYPE START", -1, false},
        {"TYPE FARP", -2, false},      {"TYPE WORD", 2, false},     {"TYPE BYTE", 1, false},
        {"LENGTHOF ARR - 1", 9, true}, {"TYPE ARR * 3", 6, false},  {"SIZEOF START", 0, false},
    };
    for (const auto& c : cases) {
        const ExpressionResult r = evaluate_expression(lookup, c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_FALSE(r.failed) << c.text;
        EXPECT_EQ(r.reads_counts, c.counts) << c.text;
    }
    EXPECT_TRUE(evaluate_expression(lookup, "SIZEOF NOWHERE").unknown_word);

    // Appended only after the loop, because a symbol named SIZE hides the operator, which rows
    // such as SIZE ARR need. size + 2 finds the symbol in lower case too.
    table.append(SymbolRecord{"SIZE", 0x70, 2, "VAR", ""});
    table.append(SymbolRecord{"LOW", 0x72, -1, "LABEL", ""});
    EXPECT_EQ(evaluate_expression(lookup, "SIZE").value, 0x70);
    EXPECT_EQ(evaluate_expression(lookup, "LOW+1").value, 0x73);
    EXPECT_EQ(evaluate_expression(lookup, "size + 2").value, 0x72);
}

TEST_F(Expression, DwordsTakeThirtyTwoBits)
{
    // A dword accepts -2147483648 to 4294967295, more than int32_t holds, so full is 64 bits wide.
    // value is still the low word: 12345678h gives 5678h, and VAR + 10000h gives 10h.
    struct Case {
        const char* text;
        int64_t full;
        bool failed;
    } cases[] = {
        {"12345678h", 0x12345678, false}, {"0FFFFFFFFh", 0xFFFFFFFF, false}, {"4294967295", 4294967295, false},
        {"-2147483648", INT32_MIN, false}, {"10000h * 10h", 0x100000, false}, {"1 SHL 31", 0x80000000, false},
        {"100000000h", 0, true},           {"-2147483649", 0, true},          {"0FFFFFFFFh + 1", 0, true},
        {"VAR + 10000h", 0x10010, false},
    };
    for (const auto& c : cases) {
        const ExpressionResult r = evaluate_expression(lookup, c.text, ValueWidth::Dword);
        EXPECT_EQ(r.failed, c.failed) << c.text;
        if (!c.failed) {
            EXPECT_EQ(r.full_value, c.full) << c.text;
        }
        EXPECT_EQ(r.value, c.failed ? 0 : int16_t(uint16_t(c.full))) << c.text;
    }
    // A word keeps its limits.
    EXPECT_TRUE(evaluate_expression(lookup, "12345678h").failed);
}

TEST(Location, StandsForADollarThatIsNoPartOfANameOrString)
{
    // The number goes in as decimal text, 7C10h as 31760. nullopt means that no $ stood alone, so
    // nothing was replaced. A negative location is put in without brackets, so -$ becomes --3,
    // with a doubled sign like the one in 2--3, which evaluates to 5.
    EXPECT_EQ(with_location("$", 5), "5");
    EXPECT_EQ(with_location("510-($-start)", 0x7C10), "510-(31760-start)");
    EXPECT_EQ(with_location("$+msg$+'$'+\"$\"", 2), "2+msg$+'$'+\"$\"");
    EXPECT_EQ(with_location("$$", 2), std::nullopt);
    EXPECT_EQ(with_location("$x, x$, 3", 2), std::nullopt);
    EXPECT_EQ(with_location("12", 2), std::nullopt);
    EXPECT_EQ(with_location("-$", -3), "--3");
}

}  // namespace
