#include <gtest/gtest.h>

#include "numbers/asm_fixture.h"
#include "numbers/expression.h"
#include "platform/analyser/analyser.h"

#include <random>

namespace {

struct Expression : AsmFixture {
    void SetUp() override
    {
        define("VAR", 0x10, 2);
        define("BVAR", 0x20, 1);
        define("START", 0x100, -1);
        define("CODE", 0x70, -5);
    }
};

struct EvalCase {
    const char* text;
    int16_t value;
    bool failed;
    bool unknown;
};

TEST_F(Expression, ValuesOfOperands)
{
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
    for (const auto& c : cases) {
        st.eval_failed = false;
        EXPECT_EQ(evalExpr(st, c.text), c.value) << c.text;
        EXPECT_EQ(st.eval_failed, c.failed) << c.text;
        EXPECT_EQ(st.unknown_word_found, c.unknown) << c.text;
    }
}

TEST_F(Expression, FailuresRaiseTheFlagAndGiveZero)
{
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
    for (const auto& c : cases) {
        st.eval_failed = false;
        EXPECT_EQ(evalExpr(st, c.text), c.value) << c.text;
        EXPECT_EQ(st.eval_failed, c.failed) << c.text;
        EXPECT_EQ(st.unknown_word_found, c.unknown) << c.text;
    }
}

TEST_F(Expression, LastValueKeepsTheFullResult)
{
    evalExpr(st, "0FFFFh");
    EXPECT_EQ(st.last_eval_value, 65535);
    st.eval_failed = false;
    evalExpr(st, "70000");
    EXPECT_TRUE(st.eval_failed);
    EXPECT_EQ(st.last_eval_value, 70000);
    // A literal beyond its limit leaves a value no range test accepts.
    evalExpr(st, "10000h");
    EXPECT_LT(st.last_eval_value, -32768);
}

TEST_F(Expression, LongAndHostileTextsFailWithoutCrashing)
{
    std::string long_sum;
    for (int i = 0; i < 60; ++i) long_sum += "1+";
    long_sum += "1";
    st.eval_failed = false;
    EXPECT_EQ(evalExpr(st, long_sum), 0);
    EXPECT_TRUE(st.eval_failed) << "more than the analyser's 99 characters";

    // One evaluation word holding a hundred thousand comma-separated names.
    std::string many_words;
    for (int i = 0; i < 100000; ++i) many_words += "X,";
    for (const std::string& text : {std::string(100000, '('), std::string(100000, '-') + "1",
                                    std::string(50000, 'A'), std::string("\x01\xFF\x80\t\r\n", 6), many_words}) {
        st.eval_failed = false;
        EXPECT_EQ(evalExpr(st, text), 0);
        EXPECT_TRUE(st.eval_failed);
    }
}

TEST_F(Expression, LastVariableSizeFollowsTheLastVariableNamed)
{
    st.last_variable_size = 0;
    evalExpr(st, "VAR+BVAR");
    EXPECT_EQ(st.last_variable_size, 1);
    evalExpr(st, "BVAR+VAR");
    EXPECT_EQ(st.last_variable_size, 2);
}

// Operands met again in a pass are answered from the memo: the value and every flag must be
// what a fresh evaluation gives, and a changed lookup table must be seen at once.
TEST_F(Expression, RepeatedOperandsGiveTheSameValueAndFlags)
{
    for (const char* text : {"VAR+2", "NOWHERE", "70000", "BVAR[BX]", "5/0", "bvar+var"}) {
        st.eval_failed = false;
        st.last_variable_size = 7;
        const int16_t first = evalExpr(st, text);
        const bool failed = st.eval_failed, unknown = st.unknown_word_found;
        const int32_t last = st.last_eval_value;
        const int16_t size = st.last_variable_size;
        for (bool failed_before : {false, true}) {
            st.eval_failed = failed_before;
            st.unknown_word_found = !unknown;
            st.last_variable_size = 7;
            st.last_eval_value = 12345;
            EXPECT_EQ(evalExpr(st, text), first) << text;
            EXPECT_EQ(st.eval_failed, failed || failed_before) << text;
            EXPECT_EQ(st.unknown_word_found, unknown) << text;
            EXPECT_EQ(st.last_eval_value, last) << text;
            EXPECT_EQ(st.last_variable_size, size) << text;
        }
    }
}

TEST_F(Expression, AChangedTableIsSeenByTheNextEvaluation)
{
    EXPECT_EQ(evalExpr(st, "[LATER+1]"), 1);
    EXPECT_TRUE(st.unknown_word_found);
    define("LATER", 0x40, 2);
    EXPECT_EQ(evalExpr(st, "[LATER+1]"), 0x41);
    EXPECT_FALSE(st.unknown_word_found);

    // A new pass promotes the table it filled: the same names, other offsets.
    st.current_symbols = st.primary_symbols;
    st.current_symbols.append(SymbolRecord{"EXTRA", 0, 1, "VAR", ""});
    promote_symbols(st);
    EXPECT_EQ(evalExpr(st, "EXTRA"), 0);
    clear_primary_symbols(st);
    define("LATER", 0x50, 2);
    EXPECT_EQ(evalExpr(st, "[LATER+1]"), 0x51);
}

// Sums of decimals are added up without the analyser; they must come out as the analyser
// computes them, its limits (99 characters, 32 bits) included.
TEST_F(Expression, SumsOfDecimalsAgreeWithTheAnalyser)
{
    std::mt19937 random(7);
    auto number = [&] { return std::to_string(random() % (random() % 2 ? 100 : 20000000000ull)); };
    for (int i = 0; i < 3000; ++i) {
        std::string text = std::string(i % 3 == 0 ? "" : i % 3 == 1 ? "+" : "- ") + number();
        for (int terms = int(random() % (i % 10 == 0 ? 40 : 4)); terms > 0; --terms)
            text += std::string(random() % 2 ? " + " : "-") + number();
        // Every fifth text is a run of ones at the edge of the analyser's 99 characters.
        if (i % 5 == 0) {
            text = i % 2 ? "-1" : "+1";
            for (int k = 44 + int(random() % 8); k > 0; --k) text += "+1";
        }
        const int32_t expected = eval_with_analyser(text);
        st.eval_failed = false;
        const int16_t value = evalExpr(st, text);
        const bool in_range = expected != kAnalyserError && expected >= -32768 && expected <= 65535;
        EXPECT_EQ(st.eval_failed, !in_range) << text;
        if (in_range) {
            EXPECT_EQ(value, int16_t(expected)) << text;
        }
    }
}

}  // namespace
