/*
 * Checks that a start number is read and shown in its radix and that styles 1 to 4 survive the way
 * to a radix and back.
 */
#include "settings/line_numbering.h"

#include <gtest/gtest.h>

TEST(LineNumbering, StartNumberTextInEachRadix)
{
    struct Case {
        std::string text;
        int radix, value;
        std::string shown;
    };
    // Reading stops at the first character that is no digit of the radix, so 2 in binary gives 0;
    // too large a number is held at 2147483647.
    const Case cases[] = {
        {"10", 16, 16, "10"},  {"101", 2, 5, "101"}, {"17", 8, 15, "17"}, {" 42abc", 10, 42, "42"},
        {"ff", 16, 255, "FF"}, {"2", 2, 0, "0"},     {"", 10, 0, "0"},    {"99999999999", 10, 2147483647, "2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_line_number(c.text, c.radix), c.value) << c.text;
        EXPECT_EQ(line_number_text(c.value, c.radix), c.shown) << c.text;
    }
    for (int style = 1; style <= 4; ++style) EXPECT_EQ(style_of_radix(radix_of_style(style)), style);
}
