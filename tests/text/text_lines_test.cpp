#include <gtest/gtest.h>

#include "text/text_lines.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, EveryLineEndCutsOnce)
{
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},         {"a", {"a"}},         {"a\r\nb", {"a", "b"}}, {"a\rb\nc\fd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}}, {"a\n\n", {"a", ""}}, {"\r\n\r", {"", ""}},   {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_text_lines(c.text), c.lines) << c.text;
}

}  // namespace
