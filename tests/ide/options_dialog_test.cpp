/*
 * Drives the options dialog through its named widgets and checks the result in a real
 * Scintilla-backed editor, in the option files and in the context. The tests on numbering, tab
 * size and keyword colours work through the dialog, while the save and load tests call those
 * functions directly. The fixture points both folders at one temporary folder, so what a save
 * writes there is what the next load reads. The dialog, the save and the load meet only in the
 * editor, the context and that folder.
 */
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "../settings/temp_folder.h"
#include "ide/app_context.h"
#include "ide/options_dialog.h"
#include "platform/qsci_editor_qt.h"
#include "platform/settings_store.h"
#include "ide/editor_options.h"
#include "settings/option_files.h"

namespace {

// The declaration order matters: the editor takes the widget's address, so the widget is built
// first and destroyed last of the two.
struct OptionsFixture : ::testing::Test {
    TempFolder folder;
    MemorySettingsStore store;
    AppContext ctx;
    QsciScintilla widget;
    QsciEditor editor{&widget};

    OptionsFixture()
    {
        ctx.writable_folder = folder.str();
        ctx.program_folder = folder.str();
        ctx.settings = &store;
    }
    template <typename T>
    T* control(QWidget& w, const char* name)
    {
        return w.findChild<T*>(name);
    }
};

// In Qt, setCurrentIndex from code does not emit activated, which is kept for choices by the user,
// so the signal is emitted by hand.
void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

TEST_F(OptionsFixture, StartNumberIsReadInTheChosenRadix)
{
    OptionsDialog dlg(ctx, editor);
    dlg.show();
    auto* style = control<QComboBox>(dlg, "comboLineNumberingStyle");
    auto* start = control<QLineEdit>(dlg, "txtStartLineNumberingAt");
    style->setCurrentIndex(4);  // Hex
    EXPECT_TRUE(editor.line_numbers_shown());
    EXPECT_EQ(editor.line_number_radix(), 16);
    start->setText("10");
    // "10" read as hex is 16.
    EXPECT_EQ(editor.first_line_number(), 16);
    style->setCurrentIndex(1);  // Binary
    // The start text goes back to "1" on the change of radix; a conversion of the old 16 would
    // have shown "10000".
    EXPECT_EQ(start->text(), "1");
    start->setText("101");
    EXPECT_EQ(editor.first_line_number(), 5);
    style->setCurrentIndex(0);
    EXPECT_FALSE(editor.line_numbers_shown());
    EXPECT_FALSE(start->isEnabled());
}

TEST_F(OptionsFixture, BadTabSizesBecomeFourOnClose)
{
    // Two numbers outside the accepted range and one text that is no number; OK closes the dialog,
    // so each needs a new one.
    for (const char* text : {"0", "31", "ab"}) {
        OptionsDialog dlg(ctx, editor);
        dlg.show();
        control<QLineEdit>(dlg, "txtTabSize")->setText(text);
        QTest::mouseClick(control<QPushButton>(dlg, "cmdOk"), Qt::LeftButton);
        EXPECT_EQ(editor.tab_width(), 4) << text;
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_TRUE(get_load_options_flag(folder.str()));
    EXPECT_TRUE(std::filesystem::exists(folder.file("Options/Other.dat")));
}

TEST_F(OptionsFixture, KeywordColourFollowsTheDialogAndCancelChangesNothing)
{
    OptionsDialog dlg(ctx, editor);
    dlg.show();
    choose(control<QComboBox>(dlg, "comboKeywordItem"), 0);  // Comments: foreground slot 14
    auto* fore = control<QPushButton>(dlg, "picKeywordForeColor");
    ASSERT_TRUE(fore->isEnabled());
    const int before = editor.colour(14);
    // A chooser result of -1 means cancelled.
    dlg.choose_colour = [](int) { return -1; };
    QTest::mouseClick(fore, Qt::LeftButton);
    EXPECT_EQ(editor.colour(14), before);
    dlg.choose_colour = [](int) { return 0x123456; };
    QTest::mouseClick(fore, Qt::LeftButton);
    EXPECT_EQ(editor.colour(14), 0x123456);
    choose(control<QComboBox>(dlg, "comboKeywordFontStyle"), 3);
    // Colours and font styles are numbered apart: the comments item has foreground slot 14 but
    // font style 5.
    EXPECT_EQ(editor.font_style(5), 3);
}

TEST_F(OptionsFixture, SavedEditorStateComesBackInTheNextRun)
{
    editor.set_colour(14, 0x00AA00);
    editor.set_font_style(2, 1);
    editor.set_line_numbers_shown(true);
    editor.set_line_number_radix(8);
    editor.set_first_line_number(9);
    editor.set_tab_width(6);
    editor.set_auto_indent(2);
    ctx.iBytesToDisassemble = 300;
    EXPECT_TRUE(save_options(editor, ctx).isEmpty());
    set_load_options_flag(folder.str(), true);

    AppContext next = ctx;
    // Set to a different value first, so the 300 checked at the end can only come from the load.
    next.iBytesToDisassemble = 100;
    QsciScintilla widget2;
    QsciEditor fresh(&widget2);
    EXPECT_TRUE(load_options(fresh, next).isEmpty());
    // Comparing the encoded forms covers whatever goes into the files in one step.
    EXPECT_EQ(encode_other_options(capture_editor_options(fresh, next).other),
              encode_other_options(capture_editor_options(editor, ctx).other));
    EXPECT_EQ(encode_keyword_styles(capture_editor_options(fresh, next).keywords),
              encode_keyword_styles(capture_editor_options(editor, ctx).keywords));
    EXPECT_EQ(next.iBytesToDisassemble, 300);
}

TEST_F(OptionsFixture, DamagedOptionFileIsReportedAndLeavesTheEditorAlone)
{
    set_load_options_flag(folder.str(), true);
    // The file exists and can be read, but its content is rejected, which has to give one problem
    // and no half-applied options.
    folder.write("Options/Other.dat", std::string(45, '\x7F'));
    const int tab = editor.tab_width();
    const QStringList problems = load_options(editor, ctx);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("Other.dat"));
    EXPECT_EQ(editor.tab_width(), tab);
}
