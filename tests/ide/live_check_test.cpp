// Errors marked while the user types: a check a moment after the last edit, without Compile.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "driver/asm_state.h"
#include "ide/compiler_status_window.h"
#include "ide/live_check.h"
#include "main_window_test_helpers.h"

namespace {

const char* const valid_program = "#make_COM#\nORG 100h\nmov ax, 1\nret\n";
constexpr int kWaitMs = 10000;  // generous for a loaded machine; a passing test waits far less

// Types at the start of a line, as the user does: key by key into the editor widget.
void type_at(QsciScintilla* sci, int line, const QString& text)
{
    sci->setCursorPosition(line, 0);
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(sci, Qt::Key_Return);
        QTest::keyClicks(sci, lines[i]);
    }
}

std::vector<int> marked_lines(QsciEditor& editor)
{
    std::vector<int> lines;
    for (int line = 0; line < editor.line_count(); ++line)
        if (editor.has_error_mark(line)) lines.push_back(line);
    return lines;
}

}  // namespace

class LiveCheckTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w->editor().set_qtext(valid_program);
    }
    // Waits for the next check to show its marks.
    bool next_marks(QSignalSpy& spy) { return spy.wait(kWaitMs); }
    void switch_in_options(bool on)
    {
        on_next_modal([on](QWidget* d) {
            d->findChild<QCheckBox*>("chkCheckWhileTyping")->setChecked(on);
            QTest::mouseClick(d->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        });
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOptions"), Qt::LeftButton);
    }
};

TEST_F(LiveCheckTest, TypingAnErrorMarksItsLineAfterAPauseAndFixingItClearsIt)
{
    QSignalSpy spy(&w->live_check(), &LiveCheck::marks_shown);
    type_at(sci(), 3, "foo bx\n");
    EXPECT_TRUE(marked_lines(w->editor()).empty());  // not while the user is typing
    ASSERT_TRUE(next_marks(spy));
    EXPECT_EQ(marked_lines(w->editor()), std::vector<int>{3});
    const QString message = w->editor().error_message(3);
    EXPECT_TRUE(message.contains("foo bx")) << message.toStdString();

    // Nothing of Compile happened: no status window, no entries, no file.
    EXPECT_FALSE(w->findChild<CompilerStatusWindow*>()->isVisible());
    EXPECT_TRUE(w->asm_state().error_list.empty());
    EXPECT_TRUE(w->asm_state().status_lines.empty());
    EXPECT_FALSE(QDir(QString::fromStdString(ctx.output_directory)).exists());

    // The fix: the whole line becomes a valid instruction.
    sci()->setSelection(3, 0, 3, 6);
    QTest::keyClicks(sci(), "inc bx");
    ASSERT_TRUE(next_marks(spy));
    EXPECT_TRUE(marked_lines(w->editor()).empty());
    EXPECT_FALSE(QDir(QString::fromStdString(ctx.output_directory)).exists());
}

TEST_F(LiveCheckTest, MarksAndMessagesMatchThoseOfCompile)
{
    QSignalSpy spy(&w->live_check(), &LiveCheck::marks_shown);
    // An unknown mnemonic and a byte that overflows, with two messages on its line.
    type_at(sci(), 2, "movv ax, 2\nadd al, 300\n");
    ASSERT_TRUE(next_marks(spy));
    std::vector<std::pair<int, QString>> live;
    for (int line : marked_lines(w->editor())) live.emplace_back(line, w->editor().error_message(line));
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[1].first, 3);
    EXPECT_EQ(live[1].second.count('\n'), 1);

    on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });  // any dialog
    trigger("mnuCompile");
    std::vector<std::pair<int, QString>> compiled;
    for (int line : marked_lines(w->editor())) compiled.emplace_back(line, w->editor().error_message(line));
    EXPECT_EQ(live, compiled);
}

TEST_F(LiveCheckTest, AnEditDuringACheckKeepsItsMarksFromEverBeingShown)
{
    // A second check on the same editor whose snapshot is followed at once by the user's next
    // edit: the error of the snapshot (line 3) is gone by the time its result could be shown.
    w->live_check().set_enabled(false);
    QsciEditor& editor = w->editor();
    bool edited = false;
    LiveCheck check(
        editor,
        [&] {
            SourceCheck s;
            s.text = editor.text();
            if (!edited) {
                edited = true;
                QTimer::singleShot(0, sci(), [this] {
                    sci()->setSelection(3, 0, 3, 6);
                    QTest::keyClicks(sci(), "inc bx");
                    type_at(sci(), 2, "bar\n");
                });
            }
            return s;
        },
        nullptr);
    std::vector<std::vector<int>> shown;
    QObject::connect(&check, &LiveCheck::marks_shown, [&] { shown.push_back(marked_lines(editor)); });
    type_at(sci(), 3, "foo bx\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, kWaitMs));
    QTest::qWait(2 * LiveCheck::kDelayMs);
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{2}}));
}

TEST_F(LiveCheckTest, IsOnByDefaultAndOffInOptionsLeavesTheEditorUnmarked)
{
    EXPECT_TRUE(w->live_check().enabled());
    QSignalSpy spy(&w->live_check(), &LiveCheck::marks_shown);
    type_at(sci(), 3, "foo bx\n");
    ASSERT_TRUE(next_marks(spy));
    ASSERT_EQ(marked_lines(w->editor()), std::vector<int>{3});

    switch_in_options(false);
    EXPECT_EQ(store.get("Editor", "CheckWhileTyping", ""), "0");
    EXPECT_FALSE(w->live_check().enabled());
    EXPECT_TRUE(marked_lines(w->editor()).empty());  // the check's marks go with it
    type_at(sci(), 2, "bar\n");
    QTest::qWait(3 * LiveCheck::kDelayMs);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(marked_lines(w->editor()).empty());

    // The dialog shows the stored choice, and turning it on again marks after the next edit.
    switch_in_options(true);
    EXPECT_EQ(store.get("Editor", "CheckWhileTyping", ""), "1");
    type_at(sci(), 0, ";\n");
    ASSERT_TRUE(next_marks(spy));
    EXPECT_EQ(marked_lines(w->editor()), (std::vector<int>{3, 5}));
}

TEST_F(LiveCheckTest, TheStoredChoiceHoldsForTheNextStart)
{
    store.set("Editor", "CheckWhileTyping", "0");
    MainWindow next(ctx);
    EXPECT_FALSE(next.live_check().enabled());
}

TEST_F(LiveCheckTest, CompileKeepsItsOwnMarksOverAWaitingCheck)
{
    QSignalSpy spy(&w->live_check(), &LiveCheck::marks_shown);
    type_at(sci(), 3, "foo bx\n");
    on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    trigger("mnuCompile");  // before the pause is over
    EXPECT_TRUE(w->findChild<CompilerStatusWindow*>()->isVisible());
    ASSERT_EQ(w->asm_state().error_list.size(), 1u);
    EXPECT_EQ(w->editor().selected_error_line(), 3);
    QTest::qWait(3 * LiveCheck::kDelayMs);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(w->editor().selected_error_line(), 3);

    // Loading a text is no typing: nothing is checked.
    w->editor().set_qtext("foo\n");
    QTest::qWait(3 * LiveCheck::kDelayMs);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(marked_lines(w->editor()).empty());
}
