// Editor features a student reaches from the menus and the options: keyword case, the hot keys
// of the macros, the Find dialog and the recording notice.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "ide/editor_settings_dialog.h"
#include "ide/main_window_commands.h"
#include "ide/options_dialog.h"
#include "main_window_test_helpers.h"
#include "ide/editor_options.h"

namespace {

// Types text into the editor; a line break is the Enter key.
void type(QWidget* editor, const QString& text)
{
    const QStringList lines = text.split('\n');
    // Enter comes before each line but the first, so "a\n" types "a", then Enter, then an empty
    // line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, lines[i]);
    }
}

}  // namespace

// Each typed text ends in Enter, so its last keyword is finished before the texts are compared.
TEST_F(MainWindowTest, KeywordCaseNormalizationRewritesKeywordsAsTheyAreTyped)
{
    QsciEditor& ed = w->editor();
    ed.set_qtext({});
    sci()->setFocus();
    type(sci(), "mov ax, bx\n");
    EXPECT_EQ(text(), "mov ax, bx\n");  // off: nothing changes

    ed.set_keyword_case_normalised(true);
    ed.set_qtext({});
    type(sci(), "mov ax, bx ; mov in a comment\nDb 'mov', 1\nloop start\npush ds\n");
    // The comment, the string and the name "start" keep their case, while the mixed "Db" becomes
    // "DB".
    EXPECT_EQ(text(), "MOV AX, BX ; mov in a comment\nDB 'mov', 1\nLOOP start\nPUSH DS\n");
}

TEST_F(MainWindowTest, KeywordCaseNormalizationIsSwitchedInTheOptions)
{
    OptionsDialog dialog(ctx, w->editor(), w.get());
    dialog.show();
    dialog.findChild<QCheckBox*>("chkKeywordCaseNormalization")->setChecked(true);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(w->editor().keyword_case_normalised());
    w->editor().set_qtext({});
    sci()->setFocus();
    // The number 21h is no keyword and keeps its small h.
    type(sci(), "int 21h\n");
    EXPECT_EQ(text(), "INT 21h\n");
}

TEST_F(MainWindowTest, ControlLabelOpensEditorSettingsWhereMacroHotKeysAreAssigned)
{
    w->editor().set_macro(2, "ab");  // a recorded macro in slot 3
    OptionsDialog options(ctx, w->editor(), w.get());
    options.show();
    bool opened = false;
    // The handler is set before the double click because the dialog is handled within that click:
    // opened is checked right after it.
    on_next_modal([&](QWidget* d) {
        auto* dialog = qobject_cast<EditorSettingsDialog*>(d);
        opened = dialog != nullptr;
        // A dialog of another kind is closed, so the test fails at the check of opened instead of
        // waiting on it.
        if (!dialog) return static_cast<QDialog*>(d)->reject();
        QKeySequenceEdit* key = dialog->findChild<QKeySequenceEdit*>("keyPlayMacro3");
        key->setFocus();
        QTest::keyClick(key, Qt::Key_M, Qt::ShiftModifier | Qt::ControlModifier);
        // Macro keys count from 0 here, while the widget names count from 1: keyPlayMacro3 above
        // belongs to slot 2. This one is a sequence of two steps, Ctrl+K and then P alone.
        dialog->macro_key(4)->setKeySequence(QKeySequence("Ctrl+K, P"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    auto* label = options.findChild<QLabel*>("lblControl");
    QTest::mouseDClick(label, Qt::LeftButton);
    ASSERT_TRUE(opened);

    // The first number adds up the modifiers, Shift 1 and Ctrl 2, so Shift+Ctrl is 3. The third
    // does the same for the second key, which is empty for a hot key of one step.
    EXPECT_EQ(w->editor().first_hotkey(ec_PlayMacro1 + 2), (HotKey{3, "M", 0, {}}));
    EXPECT_EQ(w->editor().first_hotkey(ec_PlayMacro1 + 4), (HotKey{2, "K", 0, "P"}));
    // Sending aboutToShow stands in for opening the menu, after which the caption must carry the
    // new hot key.
    emit w->findChild<QMenu*>("mnuMacro")->aboutToShow();
    EXPECT_EQ(w->findChild<QAction*>("mnuPlayMacro3")->text(), "Play Macro 3  Shift + Ctrl + M");

    // The hot key plays the macro.
    w->editor().set_qtext({});
    sci()->setFocus();
    w->editor().start_recording();
    QTest::keyClicks(sci(), "nop");
    // The recorded "nop" takes the place of "ab" in slot 2. The text is then cleared, so what
    // appears next can only come from playing the macro.
    w->editor().set_macro(2, w->editor().stop_recording());
    w->editor().set_qtext({});
    QTest::keyClick(sci(), Qt::Key_M, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(text(), "nop");

    // Close saves the options; a new editor loading them has the same hot keys.
    QTest::mouseClick(options.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    // This editor shares nothing with the first but ctx, so its hot keys can only come from the
    // saved options.
    QsciScintilla other_widget;
    QsciEditor other(&other_widget);
    EXPECT_TRUE(load_options(other, ctx).isEmpty());
    EXPECT_EQ(other.first_hotkey(ec_PlayMacro1 + 2), (HotKey{3, "M", 0, {}}));
    EXPECT_EQ(other.first_hotkey(ec_PlayMacro1 + 4), (HotKey{2, "K", 0, "P"}));
}

TEST(EditorSettingsKeys, SequencesAndHotKeysConvertBothWays)
{
    // Covers modifiers on the first key, on both keys of a sequence, and none at all; 4 is Alt.
    const HotKey cases[] = {{2, "F", 0, {}}, {3, "M", 0, {}}, {4, "F5", 0, {}}, {2, "K", 1, "P"}, {0, "F12", 0, {}}};
    for (const HotKey& k : cases) EXPECT_EQ(hotkey_of(sequence_of(k)), k) << k.key1.toStdString();
    // No key sequence becomes a hot key with an empty first key.
    EXPECT_TRUE(hotkey_of(QKeySequence()).key1.isEmpty());
}

TEST_F(MainWindowTest, FindDialogStaysOpenForFindNextAndEscapeClosesIt)
{
    w->editor().set_qtext("mov ax, 1\nmov bx, 2\nmov cx, 3\n");
    sci()->setCursorPosition(0, 0);
    QStringList selections;
    bool open_after_enter = false, closed_by_escape = false;
    // The dialog's state is noted while it is open and compared only after the command has
    // returned.
    on_next_modal([&](QWidget* d) {
        auto* find = d->findChild<QLineEdit*>("txtFind");
        QTest::keyClicks(find, "mov");
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(find, Qt::Key_Return);
            int line = 0, index = 0;
            sci()->getCursorPosition(&line, &index);
            selections << QString("%1:%2").arg(line).arg(sci()->selectedText());
        }
        open_after_enter = d->isVisible();
        QTest::keyClick(find, Qt::Key_Escape);
        closed_by_escape = !d->isVisible();
    });
    w->run_editor_command(ec_Find);
    EXPECT_EQ(selections, QStringList({"0:mov", "1:mov"}));
    EXPECT_TRUE(open_after_enter);
    EXPECT_TRUE(closed_by_escape);
    EXPECT_EQ(text(), "mov ax, 1\nmov bx, 2\nmov cx, 3\n");  // no Enter reached the editor
}

TEST_F(MainWindowTest, RecordingNoticeStaysWhileTheMenusAreUsed)
{
    // The same menu item starts the recording here and ends it below.
    trigger("mnuRecordMacro");
    auto* notice = w->statusBar()->findChild<QLabel*>("lblRecording");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith("Recording keystrokes")) << notice->text().toStdString();
    // A menu item's status tip replaces passing messages; the notice is no such message.
    w->statusBar()->showMessage("a status tip");
    w->statusBar()->clearMessage();
    EXPECT_TRUE(notice->isVisible());
    // Set before the recording ends, so that a dialog coming up then is cancelled and does not
    // hold up the test. The notice has to go even so.
    on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    sci()->setFocus();
    QTest::keyClicks(sci(), "x");
    trigger("mnuRecordMacro");
    EXPECT_FALSE(notice->isVisible());
}
