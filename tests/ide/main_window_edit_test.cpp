/*
 * Drives the editing commands of the main window through its menu actions and reads the result
 * back from the editor widget. Dialogs and messages block the command that opens them, so a
 * handler for the next one is registered before the command is triggered. Editor lines count from
 * 0, while the user enters them counting from 1.
 */
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ide/main_window_find.h"
#include "main_window_test_helpers.h"

TEST_F(MainWindowTest, GoToLineMovesTheCaretOrReportsNoSuchLine)
{
    w->editor().set_qtext("one\ntwo\nthree\n");
    on_next_modal([](QWidget* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        input->setTextValue("3");
        input->accept();
    });
    trigger("mnuGoToLine");
    int line = -1, index = -1;
    sci()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);

    // Past the end, below the first line and not a number: all three get the same message.
    for (const char* bad : {"99", "0", "abc"}) {
        on_next_modal([bad](QWidget* d) {
            auto* input = qobject_cast<QInputDialog*>(d);
            input->setTextValue(bad);
            input->accept();
        });
        trigger("mnuGoToLine");
        EXPECT_EQ(take_mbox().trimmed(), "No such line!") << bad;
    }
}

TEST_F(MainWindowTest, FindSelectsTheMatchAndFindNextWithoutOneSaysNotFound)
{
    w->editor().set_qtext("mov ax,1\nMOV bx,2\n");
    // Column 1 lies inside the first "mov", so that match is already behind the caret and the
    // search finds "MOV" on the next line.
    sci()->setCursorPosition(0, 1);
    on_next_modal([](QWidget* d) {
        d->findChild<QLineEdit*>("txtFind")->setText("mov");
        d->findChild<QPushButton*>("cmdFindNext")->click();
        static_cast<QDialog*>(d)->reject();  // the dialog stays open for Find Next until closed
    });
    trigger("mnuFind");
    // The selection may arrive only after trigger returns, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sci()->hasSelectedText(); }, 5000));
    int l1, i1, l2, i2;
    sci()->getSelection(&l1, &i1, &l2, &i2);
    EXPECT_EQ(l1, 1);  // case ignored, the search starts at the caret

    QString message;
    close_next_message(&message);
    w->editor().find("push", false, false, true);
    EXPECT_EQ(message, "Not found!");
    message.clear();
    close_next_message(&message);
    // Repeats the search for "push" without asking for the text again.
    trigger("mnuFindNext");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 5000));
    EXPECT_EQ(message, "Not found!");
}

TEST_F(MainWindowTest, ReplaceAllReplacesEveryMatchAsOneUndoStep)
{
    w->editor().set_qtext("inc ax\ninc bx\n");
    EXPECT_EQ(w->editor().replace_all("inc", "dec", false, true), 2);
    EXPECT_EQ(text(), "dec ax\ndec bx\n");
    // A single undo must bring back both lines.
    sci()->undo();
    EXPECT_EQ(text(), "inc ax\ninc bx\n");
}

TEST_F(MainWindowTest, EditMenuEnablesUndoRedoCutCopyFromTheEditorState)
{
    auto* edit = w->findChild<QMenu*>("mnuEdit");
    auto enabled = [&](const char* name) { return w->findChild<QAction*>(name)->isEnabled(); };
    // The items are enabled or disabled when the menu is about to show, so the signal has to be
    // sent again after each change before their state is read.
    emit edit->aboutToShow();
    EXPECT_FALSE(enabled("mnuUndo"));  // a new source has no history
    EXPECT_FALSE(enabled("mnuRedo"));
    EXPECT_FALSE(enabled("mnuCopy"));

    sci()->setFocus();
    QTest::keyClicks(sci(), "nop");
    sci()->selectAll();
    emit edit->aboutToShow();
    EXPECT_TRUE(enabled("mnuUndo"));
    EXPECT_TRUE(enabled("mnuCut"));
    EXPECT_TRUE(enabled("mnuCopy"));

    trigger("mnuUndo");
    emit edit->aboutToShow();
    EXPECT_TRUE(enabled("mnuRedo"));
}

TEST_F(MainWindowTest, BookmarksToggleJumpAndClear)
{
    w->editor().set_qtext("0\n1\n2\n3\n4\n5\n");
    auto at_line = [&] {
        int line, index;
        sci()->getCursorPosition(&line, &index);
        return line;
    };
    for (int line : {1, 4}) {
        sci()->setCursorPosition(line, 0);
        trigger("mnuToggleBookmark");
    }
    EXPECT_TRUE(w->editor().has_bookmark(1));
    sci()->setCursorPosition(2, 0);
    trigger("mnuNextBookmark");
    EXPECT_EQ(at_line(), 4);
    trigger("mnuNextBookmark");  // wraps to the first
    EXPECT_EQ(at_line(), 1);
    trigger("mnuPrevBookmark");  // wraps to the last
    EXPECT_EQ(at_line(), 4);
    trigger("mnuFirstBookmark");
    EXPECT_EQ(at_line(), 1);
    trigger("mnuLastBookmark");
    EXPECT_EQ(at_line(), 4);
    trigger("mnuToggleBookmark");
    EXPECT_FALSE(w->editor().has_bookmark(4));
    trigger("mnuClearBookmarks");
    EXPECT_FALSE(w->editor().has_bookmark(1));
}

TEST_F(MainWindowTest, ShowLineNumbersResetsNumberingToDecimalFromOne)
{
    // Start and radix are moved away from their defaults first, so that the reset can be seen.
    w->editor().set_first_line_number(100);
    w->editor().set_line_number_radix(16);
    trigger("mnuShowLineNumbers");
    EXPECT_TRUE(w->editor().line_numbers_shown());
    EXPECT_EQ(w->editor().first_line_number(), 1);
    EXPECT_EQ(w->editor().line_number_radix(), 10);
    EXPECT_GT(sci()->marginWidth(0), 0);
}

TEST_F(MainWindowTest, EditorKeepsItsSizeWhenTheWindowGetsTooSmall)
{
    w->resize(900, 600);
    // Lets the pending resize and layout events run before sizes are read.
    QApplication::processEvents();
    const QSize big = sci()->size();
    EXPECT_GT(big.width(), 500);
    // The window stops at its minimum size, where the editor still has its smallest width.
    w->resize(150, 120);
    QApplication::processEvents();
    EXPECT_GT(w->width(), 150);
    // 2100 / 15 is 140 pixels, the least width the editor may shrink to.
    EXPECT_GE(sci()->width(), 2100 / 15);
    auto* compile = w->findChild<QPushButton*>("cmdCompile");
    // The Compile button stays at the right edge of the window, ending 2 pixels before it.
    EXPECT_EQ(compile->x() + compile->width() + 2, w->centralWidget()->width());
}
