// The samples that talk through DOS: what they print for the keys they are given.
#include <gtest/gtest.h>

#include "samples/sample_build.h"

namespace {

struct TextCase {
    const char* sample;
    std::string keys;
    std::string expected;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.sample; }
};

class TextSamples : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextSamples, PrintTheExpectedTextAndExit)
{
    const TextCase& c = GetParam();
    RunOptions options;
    options.keys = c.keys;
    RunResult r = run_sample(c.sample, "com", options);
    EXPECT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.output, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, TextSamples,
    ::testing::Values(TextCase{"hello.asm", "", "Hello World !\r\n"},
                      TextCase{"float.asm", "",
                               "3.25 + 1.5 = 4.7500\r\n"
                               "3.25 - 1.5 = 1.7500\r\n"
                               "3.25 * 1.5 = 4.8750\r\n"
                               "3.25 / 1.5 = 2.1667\r\n"
                               "1 / 3 = 0.3333\r\n"
                               "Circle area, r = 2: 12.5663\r\n"
                               "Square root of 2 = 1.4142\r\n"},
                      // Characters are echoed, Enter starts a line, a key without a character shows its
                      // scan code (the scripted keys carry none, so 00), Esc ends with the count.
                      TextCase{"keybrd.asm",
                               std::string("Hi\rx\0!\x1B"
                                           "ignored",
                                           14),
                               "Type some keys, Esc to quit:\r\nHi\r\nx[00]!\r\nKeys pressed: 6\r\n"}),
    [](const auto& info) {
        std::string name = info.param.sample;
        return name.substr(0, name.find('.'));
    });

}  // namespace
