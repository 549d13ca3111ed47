/*
 * Checks the helpers that classify, convert and format assembler literals, mainly through tables
 * of inputs with their expected results. Plain tests call the helpers directly; the
 * immediate-operand test uses the fixture, whose define() fills the symbol table that
 * test_immediate reads through lookup. Many rows sit on the edge of a range, because the
 * conversions answer unusable input with zero or an empty string, so a caller cannot tell it from
 * a real zero by the result alone.
 */
#include <gtest/gtest.h>

#include "numbers/literals.h"
#include "numbers/lookup_fixture.h"

namespace {

using Literals = LookupFixture;

TEST(NumberLiterals, NumberTestFollowsTheSuffixAndGivesTheRadix)
{
    struct Case {
        const char* word;
        bool number;
        // Code suffix_radix gives for the last character alone: here a digit gives its value plus
        // one ('3' is 4), while 'A' gives 0. literal_radix returns the same code, but 0 once the
        // whole word is no number: "102B" has the binary suffix code 13, yet the digit 2 rules it
        // out.
        int radix;
    } cases[] = {
        {"0FFFFh", true, 11}, {"0ffffH", true, 11}, {"1B", true, 13},  {"1Bh", true, 11}, {"102B", false, 13},
        {"12B", false, 13},   {"0", true, 1},       {"7O", true, 12},  {"8O", false, 12}, {"17q", true, 12},
        {"377Q", true, 12},   {"8Q", false, 12},    {"0D", true, 14},
        {"123", true, 4},     {"12A", false, 0},    {"1.5", false, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_number(c.word), c.number) << c.word;
        EXPECT_EQ(literal_radix(c.word), c.number ? c.radix : 0) << c.word;
        EXPECT_EQ(suffix_radix(std::string_view(c.word).back()), c.radix) << c.word;
    }
    // No leading digit: no literal.
    for (const char* word : {"FFFFh", "", "-5", "h"}) EXPECT_FALSE(is_number(word)) << word;
}

TEST_F(Literals, ImmediateAcceptsLiteralsLabelsAndSegmentsButNotVariables)
{
    // Labels and segments stand for plain numbers, so they may be immediates; TOTAL has a positive
    // size and therefore means the contents of memory.
    define("START", 0x100, -1);
    define("CODE", 0, -5);
    define("TOTAL", 0x10, 2);
    struct Case {
        const char* text;
        bool immediate;
        // Set just for an accepted operand that names a label or segment. It stays false for
        // TOTAL, which is in the table but refused, and after OFFSET, which makes the operand
        // immediate whatever follows, even an unclosed bracket.
        bool symbol;
    } cases[] = {
        {"", true, false},
        {"5", true, false},
        {"5+0FFh*(2-1)", true, false},
        {"[5]", false, false},
        {"START", true, true},
        {"start+2", true, true},
        {"CODE", true, true},
        {"TOTAL", false, false},
        {"TOTAL+1", false, false},
        {"OFFSET TOTAL", true, false},
        {"offset [anything", true, false},
        {"AX", false, false},
        {"12B", false, false},
        {"DS:5", false, false},
    };
    for (const auto& c : cases) {
        const ImmediateTest t = test_immediate(lookup, c.text);
        EXPECT_EQ(t.immediate, c.immediate) << c.text;
        EXPECT_EQ(t.names_symbol, c.symbol) << c.text;
    }
}

TEST(Conversions, WidthConversionsFoldOutOfRangeToZero)
{
    // Accepted values run from -32768 to 65535, and the upper half wraps by 65536: 65535 becomes
    // -1 and 32768 becomes -32768. One step beyond either end gives 0.
    EXPECT_EQ(to_signed_int(65535), -1);
    EXPECT_EQ(to_signed_int(32768), -32768);
    EXPECT_EQ(to_signed_int(65536), 0);
    EXPECT_EQ(to_signed_int(-32769), 0);
    EXPECT_EQ(to_signed_int(-32768), -32768);

    struct ByteCase {
        int32_t v;
        uint8_t byte;
        // fits_byte tells a real zero from a refused value, since to_unsigned_byte returns 0 for
        // both. The accepted range is -128 to 255, and negatives gain 256, so -128 becomes 128.
        bool ok;
    } bytes[] = {{-1, 255, true}, {255, 255, true}, {-128, 128, true}, {256, 0, false}, {-129, 0, false}};
    for (const auto& c : bytes) {
        EXPECT_EQ(to_unsigned_byte(c.v), c.byte) << c.v;
        EXPECT_EQ(fits_byte(c.v), c.ok) << c.v;
    }

    // The same folding one size up: 4294967295 - 4294967296 is -1, and the next value gives 0.
    EXPECT_EQ(to_signed_long_from_currency(4294967295LL), -1);
    EXPECT_EQ(to_signed_long_from_currency(4294967296LL), 0);
    EXPECT_EQ(to_signed_long_from_currency(-2147483648LL), 0);
    EXPECT_EQ(to_unsigned_long(-1), 65535);
    EXPECT_EQ(to_unsigned_long(1234), 1234);
    EXPECT_EQ(to_signed_from_byte(200), -56);
    EXPECT_EQ(to_signed_from_byte(127), 127);
    // Negative words are split by their bit pattern: -256 is FF00h, so the high byte is 255 and
    // the low byte 0.
    EXPECT_EQ(get_high_byte(-256), 255);
    EXPECT_EQ(get_low_byte(-256), 0);
    EXPECT_EQ(get_high_byte(0x1234), 0x12);
    EXPECT_EQ(bytes_to_word(0xFF, 0xFF), -1);
    // The low byte is the first argument.
    EXPECT_EQ(bytes_to_word(0x34, 0x12), 0x1234);
}

TEST(BinToLong, ReadsUpToThirtyTwoDigits)
{
    // The last character is taken as the suffix and is not counted as a digit, so 32 ones plus "B"
    // fill the whole int32 and give -1, while a 33rd digit gives 0.
    EXPECT_EQ(bin_to_long("1010B"), 10);
    EXPECT_EQ(bin_to_long(std::string(32, '1') + "B"), -1);
    EXPECT_EQ(bin_to_long(std::string(33, '1') + "B"), 0);
    EXPECT_EQ(bin_to_long("1" + std::string(31, '0') + "B"), INT32_MIN);
    EXPECT_EQ(bin_to_long("1x1B"), 0);
    EXPECT_EQ(bin_to_long("B"), 0);
    EXPECT_EQ(bin_to_long(""), 0);
    // A digit above 1 still counts with its weight, like the accumulator reads it.
    EXPECT_EQ(bin_to_long("20B"), 4);
    // Far more digits than the accumulator holds never overflow it.
    EXPECT_EQ(bin_to_long(std::string(200, '1') + "B"), 0);
}

TEST(QuotedLiterals, QuotedConstantsBecomeCodes)
{
    EXPECT_EQ(quoted_word("'A'"), 65);
    EXPECT_EQ(quoted_word("\"AB\""), 0x4142);
    // The literal is split so that the A is not read as a third hex digit of the \x escape. The
    // first character is the high byte: C841h is 51265, which as a signed word is 51265 - 65536 =
    // -14271.
    EXPECT_EQ(quoted_word(std::string("'\xC8"
                                      "A'")),
              -14271);
    // Empty, too long, mismatched and unquoted texts give nullopt, which keeps them apart from a
    // valid code of 0.
    for (const char* refused : {"''", "'ABC'", "'AB\"", "A"}) EXPECT_EQ(quoted_word(refused), std::nullopt) << refused;

    EXPECT_EQ(myAsc(""), 0);
    // Codes above 127 must come out positive even where char is signed.
    EXPECT_EQ(myAsc("\xFF"), 255);
    EXPECT_TRUE(is_quoted("\"x\""));
    EXPECT_FALSE(is_quoted("'x\""));
    // One quote character cannot both open and close the text.
    EXPECT_FALSE(is_quoted("'"));
}

TEST(QuotedLiterals, ReplaceQuotedCharsKeepsTheRestOfTheOperand)
{
    struct Case {
        const char* in;
        const char* out;
        // Constants too long for a word, which are replaced by 0 and listed with their quotes. An
        // unclosed quote is not listed: "5+'A" just loses the text from the quote on.
        std::vector<std::string> refused;
    } cases[] = {
        {"AX, 'A'", "AX, 65", {}},      {"5+'A", "5+", {}},
        {"\"AB\"+1", "16706+1", {}},    {"'\"'", "34", {}},
        {"no quotes", "no quotes", {}}, {"'ABC'+'xyzw'+1", "0+0+1", {"'ABC'", "'xyzw'"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> refused;
        EXPECT_EQ(replace_quoted_chars(c.in, refused), c.out) << c.in;
        EXPECT_EQ(refused, c.refused) << c.in;
    }
}

TEST(Formatting, HexAndBinaryTexts)
{
    // A value below 10 is written as the bare digit. Others get the h suffix, and a leading 0
    // where the first digit is a letter, so that the text reads back as a number: 10 is "0Ah", 16
    // is "10h".
    struct HexCase {
        int32_t v;
        const char* text;
    } hex[] = {{9, "9"}, {0, "0"}, {10, "0Ah"}, {16, "10h"}, {255, "0FFh"}, {-1, "0FFFFFFFFh"}, {4096, "1000h"}};
    for (const auto& c : hex) EXPECT_EQ(to_hex_h(c.v), c.text) << c.v;

    EXPECT_EQ(pad_left("7", 4, "0"), "0007");
    // Padding never cuts a text that is already longer than the width.
    EXPECT_EQ(pad_left("12345", 4, "0"), "12345");
    EXPECT_EQ(get_low_byte_hex("12C"), "2C");
    // The low byte takes the last two digits, "2C"; what is left, "1", is padded to "01".
    EXPECT_EQ(get_high_byte_hex("12C"), "01");
    EXPECT_EQ(get_high_byte_hex(""), "00");
    EXPECT_EQ(HEX_2_BIN('a'), "1010");
    EXPECT_EQ(HEX_2_BIN('H'), "");
    EXPECT_EQ(OCT_2_BIN('7'), "111");
    EXPECT_EQ(OCT_2_BIN('8'), "");
    // Each digit becomes a fixed group of bits, 0001 and 1111, and the suffix adds none; octal
    // digits below give groups of three.
    EXPECT_EQ(hex_str_to_bin("1Fh"), "00011111");
    EXPECT_EQ(oct_str_to_bin("17o"), "001111");
    EXPECT_EQ(byte_to_bin(5), "00000101");
    EXPECT_EQ(int_to_bin(-1), std::string(16, '1'));
    EXPECT_EQ(int_to_bin(300), "0000000100101100");
    EXPECT_EQ(long_to_bin(70000), "00000000000000010001000101110000");
    // 32 bits make ten groups of three with two bits left over, hence the leading 3.
    EXPECT_EQ(to_octal(-1), "37777777777");
    EXPECT_EQ(to_octal(8), "10");
}

}  // namespace
