// The owner of the operand answers: a remembered answer is the answer worked out afresh, its
// effect on the failure flag is applied on every call, and a changed lookup table is seen.
#include <gtest/gtest.h>

#include "encoding/operand_tests.h"

namespace {

// Two owners are asked about the same table: cached remembers its answers, while fresh has caching
// turned off and serves as the reference.
struct OperandTestsFixture : ::testing::Test {
    SymbolTable table;
    OperandTests cached;
    OperandTests fresh;
    OperandTestsFixture()
    {
        fresh.set_caching(false);
        define(table, "TOTAL", 0x10, 2);
        define(table, "FLAG", 0x12, 1);
        define(table, "START", 0x100, -1);
    }
    // A positive size makes the record a variable, anything else a label, so START with -1 is a
    // label.
    static void define(SymbolTable& t, const std::string& name, int32_t offset, int16_t size)
    {
        t.append(SymbolRecord{name, offset, size, size > 0 ? "VAR" : "LABEL", ""});
    }
};

// The mix covers unknown names, a value beyond 16 bits, division by zero, lower-case names, size
// prefixes and empty text, so answers that fail are compared as well as those that succeed.
const char* const kOperands[] = {
    "TOTAL+2", "NOWHERE", "70000", "FLAG[BX]",        "5/0", "flag+total",   "[BX+SI+4]", "b.TOTAL", "START", "[BP]",
    "200",     "-5",      "AX",    "ES:[DI+UNKNOWN]", "5",   "OFFSET TOTAL", "[1234h]",   "w.FLAG",  ""};

// Each call is made with the flag raised and with it clear, twice (a miss, then a hit).
TEST_F(OperandTestsFixture, RememberedAnswersAndTheirEffectsEqualFreshOnes)
{
    for (const char* text : kOperands) {
        for (int round = 0; round < 2; ++round) {
            for (bool raised : {false, true}) {
                // Puts both owners in the same flag state before asking, so that nothing left by
                // the previous question leaks in. The flags are compared after the answers,
                // because asking is what changes them.
                auto same = [&](const char* what, auto ask) {
                    cached.clear_failed();
                    fresh.clear_failed();
                    if (raised) {
                        cached.apply(FlagEffect::Raised);
                        fresh.apply(FlagEffect::Raised);
                    }
                    EXPECT_EQ(ask(cached), ask(fresh)) << what << " " << text;
                    EXPECT_EQ(cached.failed(), fresh.failed()) << what << " " << text << " raised " << raised;
                };
                same("value", [&](OperandTests& t) { return t.expression(table, text).value; });
                same("unknown", [&](OperandTests& t) { return t.expression(table, text).unknown_word; });
                same("variable", [&](OperandTests& t) { return t.variable(table, text).is_variable; });
                same("immediate", [&](OperandTests& t) { return t.immediate(table, text); });
                same("byte", [&](OperandTests& t) { return t.immediate_byte(table, text); });
                same("signed", [&](OperandTests& t) { return t.signed_byte(table, text); });
                same("word", [&](OperandTests& t) { return t.immediate_word(table, text); });
                same("word row", [&](OperandTests& t) { return t.address_row(table, text, OperandSize::Word); });
                same("byte row", [&](OperandTests& t) { return t.address_row(table, text, OperandSize::Byte); });
            }
        }
    }
}

TEST_F(OperandTestsFixture, EffectsOnTheFlag)
{
    cached.expression(table, "5/0");
    EXPECT_TRUE(cached.failed()) << "a failed evaluation raises it";
    cached.expression(table, "5");
    EXPECT_TRUE(cached.failed()) << "a good one leaves it";
    cached.immediate_byte(table, "5");
    EXPECT_FALSE(cached.failed()) << "the byte tests clear it";
    cached.expression(table, "5/0");
    EXPECT_TRUE(cached.failed()) << "raised again by the remembered answer";
    // 70000 does not fit in 16 bits, so the displacement fails. The flag is still raised from the
    // line before, which makes this a check that the call clears it.
    cached.address_row(table, "[BX+70000]", OperandSize::Word);
    EXPECT_FALSE(cached.failed()) << "a base register settles a failed displacement";
}

TEST_F(OperandTestsFixture, AChangedTableIsSeen)
{
    // An unknown name counts as 0, so [LATER+1] gives 1 and is marked as having an unknown word.
    // Asking now also puts an answer in the cache that the definition below must make obsolete.
    EXPECT_EQ(cached.expression(table, "[LATER+1]").value, 1);
    EXPECT_TRUE(cached.expression(table, "[LATER+1]").unknown_word);
    define(table, "LATER", 0x40, 2);
    EXPECT_EQ(cached.expression(table, "[LATER+1]").value, 0x41);
    EXPECT_FALSE(cached.expression(table, "[LATER+1]").unknown_word);
    EXPECT_EQ(cached.address_row(table, "LATER", OperandSize::Word), 6);

    // The next pass's table: the same names at other offsets.
    SymbolTable next;
    // The loop variable is a copy, so moving its offset leaves the records of table untouched.
    for (SymbolRecord r : table.records()) {
        r.offset += 0x100;
        next.append(r);
    }
    // The assignment keeps the same table object, names and record count, so a cache that looked
    // only at those would return the old 41h. The new value is 40h + 100h + 1 = 141h.
    table = next;
    EXPECT_EQ(cached.expression(table, "[LATER+1]").value, 0x141) << "an answer that read an offset follows it";
    EXPECT_EQ(cached.expression(table, "5+5").value, 10);
    EXPECT_TRUE(cached.variable(table, "TOTAL").is_variable);
}

}  // namespace
