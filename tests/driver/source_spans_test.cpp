/*
 * Checks which stretch of the image each source line produced. A small source is assembled and its
 * recorded spans are compared in order with offset, length and line, including code that comes
 * from macros and include files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/assemble.h"

namespace fs = std::filesystem;

namespace {
struct Expected {
    uint32_t offset, length;
    int32_t line;
};

void expect_spans(const Assembly& a, const std::vector<Expected>& expected)
{
    const auto& spans = a.st->source_spans;
    // Stops the helper before the loop could index past the shorter list.
    ASSERT_EQ(spans.size(), expected.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].image_offset, expected[i].offset) << i;
        EXPECT_EQ(spans[i].length, expected[i].length) << i;
        EXPECT_EQ(spans[i].line, expected[i].line) << i;
    }
}

TEST(SourceSpans, EachLineThatEmitsGetsItsRange)
{
    auto a = assemble_lines({"ORG 100h", "; nothing", "MOV AX, 1", "", "NOP", "DB 1,2,3", "RET"});
    ASSERT_TRUE(a->errors.empty());
    // Offsets count from the image's first byte, not from ORG; lines count from 1, including those
    // that emit nothing.
    expect_spans(*a, {{0, 3, 3}, {3, 1, 5}, {4, 3, 6}, {7, 1, 7}});
}

TEST(SourceSpans, MacroAndIncludeLinesBelongToTheirCall)
{
    fs::path inc = fs::temp_directory_path() / "tarnwick-spans-inc.inc";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // assembler opens it.
    std::ofstream(inc) << "NOP\r\n; note\r\nINC AX\r\n";
    auto a = assemble_lines(
        {"ORG 100h", "TWO MACRO", "  CLC", "  STC", "ENDM", "TWO", "INCLUDE " + inc.string(), "TWO", "RET"});
    fs::remove(inc);
    ASSERT_TRUE(a->errors.empty()) << a->errors[0];
    EXPECT_EQ(hex_bytes(a->bytes), "F8 F9 90 40 F8 F9 C3");
    expect_spans(*a, {{0, 2, 6}, {2, 2, 7}, {4, 2, 8}, {6, 1, 9}});
    EXPECT_EQ(a->st->source_spans[0].file, a->st->source_path);
}

TEST(SourceSpans, EmptyWhenThePassesNeverRan)
{
    auto a = assemble_lines({"X MACRO", "NOP"});
    EXPECT_FALSE(a->errors.empty());
    EXPECT_TRUE(a->st->source_spans.empty());
}
}  // namespace
