/*
 * Gets the tool tip of a line by sending the editor's viewport the event a resting mouse would
 * cause, at a point just inside the line's first character.
 */
#pragma once
// The tool tip the editor shows when the mouse rests on a line.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

inline QPoint point_of_line(QsciScintilla* sci, int line)
{
    const long pos = sci->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const int x = static_cast<int>(sci->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2;
    const int y = static_cast<int>(sci->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2;
    return {x, y};
}

inline QString tip_at_line(QsciScintilla* sci, int line)
{
    // An older tip must be gone first, or its text would be taken for this line's.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    const QPoint at = point_of_line(sci, line);
    QHelpEvent event(QEvent::ToolTip, at, sci->viewport()->mapToGlobal(at));
    QApplication::sendEvent(sci->viewport(), &event);
    // An empty string means that the line showed no tip.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
