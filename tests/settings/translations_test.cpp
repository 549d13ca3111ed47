#include "settings/translations.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

const std::string lang_fixtures = std::string(TARNWICK_FIXTURES) + "/lang/";

Translations load(const std::string& writable, const std::string& program, std::string* report = nullptr)
{
    Translations t;
    std::string message = LOAD_LANGUAGE_FILE(t, writable, program);
    if (report) *report = message;
    return t;
}

}  // namespace

TEST(MessageTranslation, WithoutLanguageFilesEveryMessageStaysEnglish)
{
    TempFolder empty;
    std::string report;
    Translations t = load(empty.str(), empty.str(), &report);
    EXPECT_FALSE(t.lang_exists);
    EXPECT_EQ(report, "");
    EXPECT_EQ(cMT(t, "Compile"), "Compile");
    EXPECT_EQ(cMT(Translations{}, "File not found: "), "File not found: ");
}

TEST(MessageTranslation, MessagesPairByPositionAcrossBlocks)
{
    std::string report;
    Translations t = load("", lang_fixtures + "piglatin", &report);
    ASSERT_TRUE(t.lang_exists);
    EXPECT_EQ(report, "");
    // Three lines in the first block and two in the second pair with five English messages.
    EXPECT_EQ(cMT(t, "File not found: "), "Ilefay otnay oundfay: ");
    EXPECT_EQ(cMT(t, "Compile"), "Ompilecay");
    EXPECT_EQ(cMT(t, "Good!"), "Oodgay!");
    EXPECT_EQ(cMT(t, "Wrong output directory!"), "Ongray ouputway irectoryday!");
}

TEST(MessageTranslation, OnlyAnExactWholeLineMatches)
{
    Translations t = load("", lang_fixtures + "piglatin");
    EXPECT_EQ(cMT(t, "compile"), "compile");
    EXPECT_EQ(cMT(t, "File not found:"), "File not found:");
    EXPECT_EQ(cMT(t, "Compile "), "Compile ");
    EXPECT_EQ(cMT(t, "[START MESSAGES]"), "[START MESSAGES]");
}

TEST(MessageTranslation, LanguageFileWithoutMessageListTranslatesNoMessage)
{
    Translations t = load("", lang_fixtures + "lang_only");
    EXPECT_TRUE(t.lang_exists);
    EXPECT_EQ(cMT(t, "Compile"), "Compile");
}

TEST(MessageTranslation, WritableFolderComesBeforeProgramFolder)
{
    TempFolder writable;
    writable.write("_lang.dat", "[---START MESSAGES---] >>>\r\nKompilieren\r\n[---END MESSAGES---]\r\n");
    writable.write("_msg.dat", "Compile\r\n");
    Translations t = load(writable.str(), lang_fixtures + "piglatin");
    EXPECT_EQ(t.lang_path, writable.file("_lang.dat"));
    // A message list without "[START MESSAGES]" starts at its first line.
    EXPECT_EQ(cMT(t, "Compile"), "Kompilieren");
}

TEST(MessageTranslation, UnequalCountsAreReportedAndTolerated)
{
    TempFolder folder;
    folder.write("_lang.dat", "  [---START MESSAGES---] >>>\nEinsway\n  [---END MESSAGES---]  \n");
    folder.write("_msg.dat", "[START MESSAGES]\nOne\nTwo\n");
    std::string report;
    Translations t = load(folder.str(), "", &report);
    EXPECT_EQ(report, "_msg.dat or _lang.dat have unequal number of messages!");
    EXPECT_EQ(cMT(t, "One"), "Einsway");
    EXPECT_EQ(cMT(t, "Two"), "Two");
}

TEST(MessageTranslation, GarbageFilesNeverCrashAndTranslateNothingUseful)
{
    TempFolder folder;
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131) % 256);
    folder.write("_lang.dat", garbage);
    folder.write("_msg.dat", garbage);
    Translations t = load(folder.str(), "");
    EXPECT_TRUE(t.lang_exists);
    EXPECT_EQ(cMT(t, "Compile"), "Compile");
}
