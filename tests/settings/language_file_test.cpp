/*
 * Checks how read_language_lines and find_form_block turn a translation file into the caption,
 * control values and tooltips of one window. The first two tests read the piglatin fixture; block
 * searches on lines built in place cover damaged input without a file. A missing block, caption or
 * tooltip tests as false, while a failed read is told by a non-empty error text.
 */
#include "settings/language_file.h"

#include <gtest/gtest.h>

namespace {

const std::string pig_lang = std::string(TARNWICK_FIXTURES) + "/lang/piglatin/_lang.dat";

// Wraps the expected list in a call, since the commas of a bare braced list would split the
// arguments of EXPECT_EQ.
std::vector<std::string> lines(std::initializer_list<const char*> l)
{
    return {l.begin(), l.end()};
}

}  // namespace

TEST(LanguageFile, ReadsAWindowBlockWithEveryKindOfEntry)
{
    LanguageLines file = read_language_lines(pig_lang);
    ASSERT_EQ(file.error, "");
    auto block = find_form_block(file.lines, "frmSample");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->caption, "Amplesay Indowway");
    ASSERT_EQ(block->controls.size(), 7u);

    const auto& ok = block->controls[0];
    EXPECT_EQ(ok.name, "cmdOK");
    EXPECT_EQ(ok.values, lines({"OKway"}));
    EXPECT_EQ(ok.tooltip, "Osecl\xE1y ethay indowway");  // Windows-1252 in memory

    EXPECT_EQ(block->controls[1].values, lines({"Irstfay inelay", "  Econdsay inelay"}));
    EXPECT_FALSE(block->controls[1].tooltip);
    EXPECT_EQ(block->controls[2].values, lines({"   Amenay"}));  // value lines keep their blanks
    EXPECT_EQ(block->controls[3].values, lines({"Edray", "Eengray"}));
    EXPECT_TRUE(block->controls[4].values.empty());
    EXPECT_EQ(block->controls[4].tooltip, "Away abellay");
    EXPECT_EQ(block->controls[5].name, "optKind");
    EXPECT_EQ(block->controls[5].index, 1);
    EXPECT_EQ(block->controls[6].name, "mnuFile");  // the block ends at the indented end marker
}

TEST(LanguageFile, WindowWithoutBlockOrWithCutOffBlock)
{
    LanguageLines file = read_language_lines(pig_lang);
    EXPECT_FALSE(find_form_block(file.lines, "frmNothing"));
    EXPECT_FALSE(find_form_block(file.lines, "frmsample"));  // window names are case-sensitive

    // The lines stop inside a property list, with neither its end marker nor that of the form.
    // What was read up to there is still returned.
    auto cut = find_form_block(lines({"[---START FORM---] >>>", "frmX", "[START FORM CAPTION] >>>", "Xay",
                                      "[END FORM CAPTION]", "cmdA", "[START PROPERTY] >>>", "Aay"}),
                               "frmX");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->caption, "Xay");
    ASSERT_EQ(cut->controls.size(), 1u);
    EXPECT_EQ(cut->controls[0].values, lines({"Aay"}));
}

TEST(LanguageFile, StrayMarkersAndBlankLinesAreNoControls)
{
    // The window name is found despite the blanks around it. End markers without a start are
    // skipped, and the empty property and tooltip pairs belong to cmdA, so one control remains.
    auto block = find_form_block(
        lines({"[---START FORM---] >>>", " frmX ", "[END TOOLTIP]", "", "  [END PROPERTY]", "cmdA(x)",
               "[START PROPERTY] >>>", "[END PROPERTY]", "[START TOOLTIP] >>>", "[END TOOLTIP]", "[---END FORM---]"}),
        "frmX");
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->caption);
    ASSERT_EQ(block->controls.size(), 1u);
    // The part in parentheses is cut from the name even when it is no number.
    EXPECT_EQ(block->controls[0].name, "cmdA");
    EXPECT_EQ(block->controls[0].index, -2);  // a malformed index matches no control
}

TEST(LanguageFile, MissingFileIsAnError)
{
    EXPECT_NE(read_language_lines("/nonexistent/_lang.dat").error, "");
}
