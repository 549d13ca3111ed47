// Source bytes become the assembler's text at the boundary. UTF-16 text with a byte-order
// mark (as some Windows editors save it) is decoded; without the mark its NULs make every
// line an illegal instruction, and the compilation still ends.
#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "robustness/robustness_run.h"

namespace {

std::string utf16(const std::string& ascii, bool little_endian)
{
    std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        if (little_endian) out += {c, '\0'};
        else out += {'\0', c};
    }
    return out;
}

const std::string kProgram = "#MAKE_COM#\r\nORG 100h\r\n MOV AX, 1\r\n RET\r\n";

TEST(TextBoundary, Utf16SourceIsDecoded)
{
    EXPECT_EQ(source_bytes_to_cp1252(utf16(kProgram, true)), kProgram);
    EXPECT_EQ(source_bytes_to_cp1252(utf16(kProgram, false)), kProgram);
    auto run = robust_compile(source_bytes_to_cp1252(utf16(kProgram, true)));
    EXPECT_TRUE(run->st->error_list.empty());
    EXPECT_EQ(run->st->output_count, 4);
}

TEST(TextBoundary, Utf16WithoutMarkEndsWithErrors)
{
    std::string text = utf16(kProgram, true).substr(2);
    auto run = robust_compile(source_bytes_to_cp1252(text));
    EXPECT_FALSE(run->st->compiling);
    EXPECT_FALSE(run->st->error_list.empty());
    EXPECT_TRUE(run->st->output_path.empty());
}

}  // namespace
