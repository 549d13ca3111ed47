/*
 * Checks how quoted text becomes a number: one character gives its code, while a longer text gives
 * 0 and adds an error to st.
 */
#include <gtest/gtest.h>

#include "encoding/quoted_operands.h"
#include "numbers/asm_fixture.h"

namespace {

using QuotedOperands = AsmFixture;

TEST_F(QuotedOperands, TextsWithoutACodeAreReportedOnTheLine)
{
    EXPECT_EQ(quoted_to_word(st, "'A'"), 65);
    EXPECT_TRUE(st.error_buffer.empty());
    EXPECT_EQ(quoted_to_word(st, "'ABC'"), 0);
    EXPECT_EQ(replace_quoted_chars(st, "'x'+'ABC'+'lmno'"), "120+0+0");
    // One error comes from the direct call and two from the expression.
    ASSERT_EQ(st.error_buffer.size(), 3u);
    EXPECT_NE(st.error_buffer[0].text.find("Cannot convert to 16 bit value: 'ABC'"), std::string::npos);
    EXPECT_NE(st.error_buffer[2].text.find("Cannot convert to 16 bit value: 'lmno'"), std::string::npos);
}

}  // namespace
