#include <gtest/gtest.h>

#include "text/word_walk.h"

namespace {

TEST(GetWord, WordsBetweenSeparatorRuns)
{
    struct Case {
        const char* text;
        int n;
        const char* word;
    } cases[] = {
        {",AX", 0, ""},
        {",AX", 1, "AX"},
        {"AX", 1, "\n"},
        {"  MOV  AX,5", 0, "MOV"},
        {"  MOV  AX,5", 1, "AX"},
        {"  MOV  AX,5", 2, "5"},
        {"  MOV  AX,5", 3, "\n"},
        {"", 0, ""},
        {"", 1, "\n"},
        {"AX,", 1, ""},
        {"[BX+SI]", 0, ""},
        {"[BX+SI]", 2, "SI"},
        {"A\r\nB", 1, "B"},
        {"   ", 0, ""},
        {"DB 'A,B'", 1, "A"},
    };
    for (const auto& c : cases) EXPECT_EQ(get_word(c.text, c.n, kSeparators), c.word) << c.text << " #" << c.n;
    EXPECT_EQ(get_word("aXbXc", 1, "x"), "b") << "separators compare ignoring case";
}

TEST(GetWord, QuotedPartsDoNotSeparate)
{
    const std::string text = "A \"b c\" D";
    EXPECT_EQ(get_word_quoted(text, 0, " "), "A");
    EXPECT_EQ(get_word_quoted(text, 1, " "), "\"b c\"");
    EXPECT_EQ(get_word_quoted(text, 2, " "), "D");
    EXPECT_EQ(get_word_quoted("A \"it's b\" D", 2, " "), "D");
    EXPECT_EQ(get_word_quoted("DB 'A,B', 5", 1, kSeparators), "'A,B'");
    EXPECT_EQ(get_word_quoted("DB 'A,B', 5", 2, kSeparators), "5");
    EXPECT_EQ(get_word_quoted("X 'unclosed, text", 1, kSeparators), "'unclosed, text");
}

TEST(TextTests, PrefixesSuffixesAndAround)
{
    EXPECT_TRUE(starts_with("offset x", "OFFSET "));
    EXPECT_FALSE(starts_with("OFF", "OFFSET"));
    EXPECT_TRUE(ends_with("file.ASM", ".asm"));
    EXPECT_FALSE(ends_with("m", ".asm"));
    EXPECT_TRUE(is_around("[BX]", '[', ']'));
    EXPECT_FALSE(is_around("", '[', ']'));
    EXPECT_FALSE(is_around("[BX", '[', ']'));
    EXPECT_EQ(tabs_to_blanks("\tMOV\tAX \t"), "MOV AX");
    EXPECT_EQ(trim("\t x \t"), "\t x \t") << "only blanks are trimmed";
    EXPECT_EQ(trim("  x y  "), "x y");
    EXPECT_EQ(to_upper("mov ax, 'é'"), "MOV AX, 'é'");
}

TEST(TextTests, FindWholeWordsOutsideQuotes)
{
    struct Case {
        const char* text;
        const char* word;
        int pos;
    } cases[] = {
        {"[BX+SI]", "si", 5}, {"'BX'", "BX", 0},         {"BXX", "BX", 0}, {"MOV BX, 'BX'", "bx", 5},
        {"'BX' BX", "BX", 6}, {"A \"x' y\" y", "y", 10}, {"", "X", 0},     {"DUP(3)", "dup", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(find_word(c.text, c.word), c.pos) << c.text;
}

TEST(TextTests, BlankWordsAndTrimming)
{
    EXPECT_EQ(blank_word("  NAME   DB 'a b'  5", 0), "NAME");
    EXPECT_EQ(blank_word("  NAME   DB 'a b'  5", 2), "'a b'");
    EXPECT_EQ(blank_word("  NAME   DB 'a b'  5", 4), "");
    EXPECT_EQ(blank_word("X 'open quote", 1), "") << "an open quote hides the word";
    std::string buffer;
    EXPECT_EQ(untabbed(buffer, "\tMOV\tAX  "), "MOV AX");
    EXPECT_EQ(untabbed(buffer, "  no tabs "), "no tabs");
    EXPECT_EQ(trim_blanks(" \t x \t "), "x") << "tabs too";
    EXPECT_EQ(trim_blanks(" \t "), "");
}

}  // namespace
