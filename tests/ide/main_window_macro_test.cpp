/*
 * Checks three layers of macro and hot-key support: the caption text built from modifier bits and
 * key names, the Macro menu that mirrors the editor's macro slots, and real key strokes that run
 * commands. The window tests store macros or hot keys through the editor, then read the result
 * back from menu actions or from the edited text. The menu refreshes on aboutToShow, so the tests
 * emit that signal before they use its actions.
 */
#include <QMenu>
#include <QTest>

#include "ide/main_window_commands.h"
#include "ide/main_window_macros.h"
#include "main_window_test_helpers.h"

TEST(MacroCaptions, HotKeyTextJoinsModifiersAndKeys)
{
    // Modifiers are bit flags: 1 is Shift, 2 is Ctrl and 4 is Alt, so 3 gives Shift + Ctrl.
    EXPECT_EQ(modifiers_text(3), "Shift + Ctrl");
    EXPECT_EQ(modifiers_text(6), "Ctrl + Alt");
    EXPECT_EQ(modifiers_text(0), "");
    EXPECT_EQ(hotkey_text(3, 0, "M", ""), "Shift + Ctrl + M");
    // The modifiers of both strokes are merged in front: 2 and 4 print as Ctrl + Alt, followed by
    // the two keys.
    EXPECT_EQ(hotkey_text(2, 4, "K", "P"), "Ctrl + Alt + K, P");
}

TEST_F(MainWindowTest, MacroMenuEnablesRecordedSlotsWithTheirHotKeys)
{
    w->editor().set_macro(2, "x");  // one byte is no macro
    w->editor().set_macro(2, w->editor().macro(2) + "y");
    // Slots count from 0 and captions from 1, so slot 2 and ec_PlayMacro1 + 2 both belong to "Play
    // Macro 3".
    w->editor().register_hotkey({3, "M", 0, {}}, ec_PlayMacro1 + 2);
    emit w->findChild<QMenu*>("mnuMacro")->aboutToShow();
    EXPECT_EQ(w->findChild<QAction*>("mnuPlayMacro3")->text(), "Play Macro 3  Shift + Ctrl + M");
    EXPECT_FALSE(w->findChild<QAction*>("mnuPlayMacro1")->isEnabled());
}

TEST_F(MainWindowTest, ARecordedMacroPlaysBackAndSurvivesItsBytes)
{
    sci()->setFocus();
    w->editor().start_recording();
    QTest::keyClicks(sci(), "nop");
    const QByteArray bytes = w->editor().stop_recording();
    ASSERT_GE(bytes.size(), 2) << bytes.toStdString();
    w->editor().set_qtext({});
    w->editor().set_macro(0, bytes);
    emit w->findChild<QMenu*>("mnuMacro")->aboutToShow();  // enables the recorded slot
    trigger("mnuPlayMacro1");
    // The second playback shows that playing does not use up the stored bytes.
    trigger("mnuPlayMacro1");
    EXPECT_EQ(text(), "nopnop");
}

TEST_F(MainWindowTest, HotKeysRunTheirCommandsAndTheTableRoundTrips)
{
    w->editor().set_qtext("mov ax,1\n");
    sci()->setFocus();
    sci()->selectAll();
    QTest::keyClick(sci(), Qt::Key_U, Qt::ControlModifier);  // registered at start: uppercase
    EXPECT_EQ(text(), "MOV AX,1\n");

    // Modifier 2 applies to K and 0 to L: Ctrl+K, then a plain L.
    w->editor().register_hotkey({2, "K", 0, "L"}, ec_Lowercase);  // two strokes
    const QByteArray table = w->editor().hotkey_table();
    EXPECT_TRUE(w->editor().set_hotkey_table(table));
    EXPECT_EQ(w->editor().hotkey_table(), table);
    // A table that cannot be read is refused as a whole, and the current one stays in force.
    EXPECT_FALSE(w->editor().set_hotkey_table("garbage"));
    EXPECT_EQ(w->editor().hotkey_table(), table);

    sci()->selectAll();
    QTest::keyClick(sci(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(sci(), Qt::Key_L);
    EXPECT_EQ(text(), "mov ax,1\n");
}
