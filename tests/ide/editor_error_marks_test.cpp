// Error lines of a compilation are marked in the editor until edited or compiled again.
#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

#include "driver/asm_state.h"
#include "editor_tips.h"
#include "ide/compiler_status_window.h"
#include "main_window_test_helpers.h"

namespace {

const char* const two_errors = "#make_COM#\nORG 100h\nfoo ax\nmov ax, 1\nbar\nret\n";

}  // namespace

TEST_F(MainWindowTest, ErrorLinesAreMarkedUnderlinedAndExplainedUntilEdited)
{
    QsciEditor& ed = w->editor();
    ed.set_qtext(two_errors);
    trigger("mnuCompile");
    ASSERT_FALSE(w->asm_state().error_list.empty());

    for (int line = 0; line < ed.line_count(); ++line)
        EXPECT_EQ(ed.has_error_mark(line), line == 2 || line == 4) << "line " << line;
    // The first error is the one selected after the compilation.
    EXPECT_EQ(ed.selected_error_line(), 2);
    const long start = sci()->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 2);
    EXPECT_NE(sci()->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, QsciEditor::error_indicator, start + 1), 0);

    const QString message = ed.error_message(2);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(QString::fromStdString(numbered_entry(w->asm_state().error_list[0])).endsWith(message))
        << message.toStdString();
    EXPECT_EQ(tip_at_line(sci(), 2), message);
    EXPECT_EQ(tip_at_line(sci(), 3), QString());

    // Clicking the second entry moves the selected marker.
    auto* list = w->findChild<CompilerStatusWindow*>()->findChild<QListWidget*>("lstErr");
    ASSERT_GE(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(ed.selected_error_line(), 4);

    // Typing on line 2 removes its marks; line 4 keeps them, and follows a line added above it.
    sci()->setCursorPosition(2, 3);
    sci()->insert("x");
    EXPECT_FALSE(ed.has_error_mark(2));
    EXPECT_TRUE(ed.error_message(2).isEmpty());
    EXPECT_EQ(sci()->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, QsciEditor::error_indicator, start + 1), 0);
    sci()->setCursorPosition(0, 0);
    sci()->insert("; new line\n");
    EXPECT_TRUE(ed.has_error_mark(5));
    EXPECT_EQ(ed.selected_error_line(), 5);
    EXPECT_FALSE(ed.error_message(5).isEmpty());

    // The next compilation starts from clean marks.
    ed.set_qtext("#make_COM#\nORG 100h\nret\n");
    w->bModified = false;
    on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    trigger("mnuCompile");
    for (int line = 0; line < ed.line_count(); ++line) EXPECT_FALSE(ed.has_error_mark(line));
    EXPECT_EQ(ed.selected_error_line(), -1);
}
