// Breakpoints in the editor's margin and the highlighted line of a stopped program.
#include <QTest>

#include "main_window_test_helpers.h"

namespace {

void click_breakpoint_margin(QsciScintilla* sci, int line)
{
    int x = 0;
    for (int m = 0; m < QsciEditor::breakpoint_margin; ++m) x += sci->marginWidth(m);
    x += sci->marginWidth(QsciEditor::breakpoint_margin) / 2;
    const int y = (line - sci->firstVisibleLine()) * sci->textHeight(line) + sci->textHeight(line) / 2;
    QTest::mouseClick(sci->viewport(), Qt::LeftButton, {}, QPoint(x, y));
}

TEST_F(MainWindowTest, ABreakpointIsToggledByAClickInItsMarginAndByF9OnTheCaretLine)
{
    w->editor().set_qtext("mov ax,1\nmov bx,2\nmov cx,3\nret\n");
    click_breakpoint_margin(sci(), 1);
    EXPECT_EQ(w->editor().breakpoint_lines(), (std::vector<int>{1}));
    click_breakpoint_margin(sci(), 1);
    EXPECT_TRUE(w->editor().breakpoint_lines().empty());

    sci()->setCursorPosition(2, 3);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    sci()->setFocus();
    QTest::keyClick(sci(), Qt::Key_F9);
    EXPECT_EQ(w->editor().breakpoint_lines(), (std::vector<int>{2}));
    EXPECT_FALSE(w->editor().has_bookmark(2));  // a breakpoint is no bookmark
    trigger("mnuClearBreakpoints");
    EXPECT_TRUE(w->editor().breakpoint_lines().empty());
}

TEST_F(MainWindowTest, BreakpointsStayWithTheirLinesWhileOtherLinesAreEdited)
{
    w->editor().set_qtext("a\nb\nc\nd\ne\nf\n");
    w->editor().toggle_breakpoint(1);  // b
    w->editor().toggle_breakpoint(4);  // e
    sci()->insertAt("x\ny\n", 0, 0);   // two lines above both
    EXPECT_EQ(w->editor().breakpoint_lines(), (std::vector<int>{3, 6}));
    sci()->setSelection(0, 0, 1, 0);  // delete the first line
    sci()->removeSelectedText();
    EXPECT_EQ(w->editor().breakpoint_lines(), (std::vector<int>{2, 5}));
    sci()->insertAt("changed ", 3, 0);  // an edit on a line between them
    sci()->insertAt(" more", 2, 1);     // and at the end of a breakpoint's own line, which keeps it
    EXPECT_EQ(w->editor().breakpoint_lines(), (std::vector<int>{2, 5}));
    const QStringList lines = text().split('\n');
    EXPECT_EQ(lines[2], "b more");
    EXPECT_EQ(lines[5], "e");
}

TEST_F(MainWindowTest, TheExecutionLineIsAFullLineBackgroundOutsideEveryMargin)
{
    w->editor().set_qtext("a\nb\nc\n");
    const unsigned bit = 1u << QsciEditor::execution_marker;
    w->editor().show_execution_line(2);
    EXPECT_TRUE(sci()->markersAtLine(2) & bit);
    for (int m = 0; m < 5; ++m) EXPECT_FALSE(sci()->marginMarkerMask(m) & bit) << m;
    w->editor().show_execution_line(0);
    EXPECT_FALSE(sci()->markersAtLine(2) & bit);
    EXPECT_TRUE(sci()->markersAtLine(0) & bit);
    w->editor().show_execution_line(std::nullopt);
    EXPECT_FALSE(sci()->markersAtLine(0) & bit);
    w->editor().show_execution_line(99);  // past the end: nothing, no crash
    EXPECT_EQ(sci()->markerFindNext(0, bit), -1);
}

}  // namespace
