// Source bytes become the assembler's text at the boundary. UTF-16 text (as some Windows
// editors save it) is now taken byte by byte as Windows-1252: every other character is a NUL
// and the assembler reports its lines as illegal instructions full of NULs.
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

// Today: it ends, with errors and without an output file.
TEST(TextBoundary, Utf16SourceEndsWithErrors)
{
    for (bool le : {true, false}) {
        auto run = robust_compile(source_bytes_to_cp1252(utf16(kProgram, le)));
        EXPECT_FALSE(run->st->bCOMPILING);
        EXPECT_FALSE(run->st->lstErr.empty());
        EXPECT_TRUE(run->st->output_path.empty());
    }
}

// Wanted (text_encoding belongs to another developer): a byte-order mark of UTF-16 is
// recognised and the text decoded like UTF-8 text.
TEST(TextBoundary, DISABLED_Utf16SourceIsDecoded)
{
    EXPECT_EQ(source_bytes_to_cp1252(utf16(kProgram, true)), kProgram);
    EXPECT_EQ(source_bytes_to_cp1252(utf16(kProgram, false)), kProgram);
}

}  // namespace
