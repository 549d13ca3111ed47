/*
 * Exercises split_word in a fixed sequence: a true last argument makes it ignore the text passed
 * and read the pieces st kept from the call before, so these lines depend on their order.
 */
#include <gtest/gtest.h>

#include "encoding/operand_text.h"
#include "numbers/asm_fixture.h"

namespace {

using SplitWord = AsmFixture;

TEST_F(SplitWord, PiecesAreCachedForReuse)
{
    EXPECT_EQ(split_word(st, "  MOV   AX,5", 1, " ", false), "AX,5");
    EXPECT_EQ(split_word(st, "ignored", 0, " ", true), "MOV");
    EXPECT_EQ(split_word(st, "", 2, " ", true), "\n");
    // A trailing separator makes an empty last piece; an index beyond the pieces gives a newline
    // instead.
    EXPECT_EQ(split_word(st, "AX,", 1, ",", false), "");
    EXPECT_EQ(split_word(st, "AX,", 2, ",", true), "\n");
    EXPECT_EQ(split_word(st, "a,,,b", 1, ",", false), "b");
    EXPECT_EQ(split_word(st, "1 dup 2 DUP 3", 2, " DUP ", false), "3");
    EXPECT_EQ(split_word(st, "x", -1, ",", false), "\n");
    // A shorter split after a longer one leaves no stale pieces behind.
    split_word(st, "a b c d e", 0, " ", false);
    EXPECT_EQ(split_word(st, "a b", 2, " ", false), "\n");
}

}  // namespace
