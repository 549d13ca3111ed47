// ASCII runs are copied whole and the bytes after them decoded one sequence at a time: each
// case puts the non-ASCII bytes at another place against the eight-byte blocks of a run.
#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
    std::string text;  // as the assembler reads it
};

const Case kCases[] = {
    {"empty", "", true, ""},
    {"ascii", "MOV AX, 1\r\n RET\r\n", true, "MOV AX, 1\r\n RET\r\n"},
    {"first byte", "\xC3\xA9 DB 1", true, "\xE9 DB 1"},
    {"after one block", "MSG DB '\xC3\xA9t\xC3\xA9'", true, "MSG DB '\xE9t\xE9'"},
    {"last byte", "0123456789ABCDEF\xC3\xA9", true, "0123456789ABCDEF\xE9"},
    {"euro", "; costs 5 \xE2\x82\xAC", true, "; costs 5 \x80"},
    {"unused high control", "X\xC2\x81Y", true, "X\x81Y"},
    {"no cp1252 form", "A\xC4\x80\xF0\x9F\x98\x80Z", true, "A??Z"},
    {"byte-order mark", "\xEF\xBB\xBFORG 100h", true, "ORG 100h"},
    {"cp1252 already", "MSG DB '\xE9t\xE9', 0", false, "MSG DB '\xE9t\xE9', 0"},
    {"truncated at end", "12345678\xC3", false, "12345678\xC3"},
};

TEST(TextEncoding, SourceBytesBecomeTheAssemblersText)
{
    for (const auto& c : kCases) {
        EXPECT_EQ(source_bytes_to_cp1252(c.bytes), c.text) << c.name;
        EXPECT_EQ(is_valid_utf8(c.bytes), c.utf8) << c.name;
    }
}

TEST(TextEncoding, InvalidSequencesBecomeQuestionMarks)
{
    EXPECT_EQ(utf8_to_cp1252("ABCDEFGH\xC3(IJ"), "ABCDEFGH?(IJ");
    EXPECT_EQ(utf8_to_cp1252("\xE9t\xE9 and more"), "?t? and more");
    EXPECT_EQ(utf8_to_cp1252("\xED\xA0\x80"), "???");  // a surrogate is no character
}

}  // namespace
