// The compiler status window driven by real compilations through the IDE host.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "ide/app_context.h"
#include "ide/compiler_status_window.h"
#include "ide/ide_host.h"
#include "ide/status_progress.h"
#include "platform/headless_editor.h"
#include "platform/settings_store.h"

namespace {

// A status window with its host, state and a text buffer in place of the editor.
struct StatusFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the state goes before the host and editor it was
    // built on, the host before the window, and the window before the context and settings store.
    // Keep this order when adding a member.
    AppContext ctx;
    MemorySettingsStore store;
    HeadlessEditor editor;
    std::unique_ptr<CompilerStatusWindow> info;
    std::unique_ptr<IdeHost> host;
    std::unique_ptr<AsmState> st;

    void SetUp() override
    {
        // The window is given the context in its constructor, so the settings pointer is set
        // first.
        ctx.settings = &store;
        info = std::make_unique<CompilerStatusWindow>(ctx, nullptr);
        host = std::make_unique<IdeHost>(*info, nullptr);
        st = std::make_unique<AsmState>(*host, editor);
        // The window and the state need each other: the host is built on the window and the state
        // on the host, so the window can learn of the state only at the end.
        info->attach(*st);
    }

    // Puts the text in the headless editor and compiles it in the same call. The tests read the
    // lists and the state right after it returns, without running the event loop.
    void compile(const std::string& source)
    {
        editor.set_text(source);
        bool save_without_asking = false;
        compile_source(*st, save_without_asking);
    }

    // Looks a widget up by type and object name. It returns null when either does not match, and
    // most callers use the result unchecked, so renaming a widget in the window means changing the
    // name here too.
    template <class W>
    W* child(const char* name)
    {
        return info->findChild<W*>(name);
    }
    QStringList items(const char* list)
    {
        QStringList out;
        auto* w = child<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i) out << w->item(i)->text();
        return out;
    }
    // Sends a real mouse click instead of calling the handler. Item rectangles are in viewport
    // coordinates, so the click goes to the viewport and not to the list itself. The row must
    // exist and be scrolled into view.
    void click_entry(const char* list, int row)
    {
        auto* w = child<QListWidget>(list);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(row)).center());
    }
};

const char* kTwoErrors = "ORG 100h\r\nNOP\r\nNOTANINSTRUCTION AX\r\nNOP\r\nALSOWRONG\r\nRET\r\n";

TEST_F(StatusFixture, CompilationFillsTheListsAndAClickSelectsTheErrorLine)
{
    compile(kTwoErrors);

    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(items("lstStatus").size(), static_cast<qsizetype>(st->status_lines.size()));
    EXPECT_FALSE(items("lstStatus").isEmpty());
    const QStringList errors = items("lstErr");
    // The entries are indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith("(3) ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("(5) ")) << errors[1].toStdString();

    click_entry("lstErr", 1);
    EXPECT_EQ(editor.selected_line(), 4);
    EXPECT_EQ(child<QListWidget>("lstErr")->currentRow(), 1);
    click_entry("lstErr", 0);
    EXPECT_EQ(editor.selected_line(), 2);
}

TEST_F(StatusFixture, HandoffStaysDisabledAfterErrorsAndFollowsTheHost)
{
    auto* emulate = child<QPushButton>("cmdEmulate");
    auto* action = child<QPushButton>("cmdBrowseMyBuild");
    // A new window already has the button off, before anything has been compiled.
    EXPECT_FALSE(emulate->isEnabled());
    compile(kTwoErrors);
    EXPECT_FALSE(emulate->isEnabled());
    EXPECT_FALSE(action->isEnabled());
    // The host's call alone switches both buttons on, even though the last compilation ended with
    // errors.
    host->set_handoff_enabled(true);
    EXPECT_TRUE(emulate->isEnabled());
    EXPECT_TRUE(action->isEnabled());
}

TEST_F(StatusFixture, CloseStopsTheCompilationAndEmptiesTheErrors)
{
    compile(kTwoErrors);
    st->compiling = true;  // as if a pass were running
    // Gives the close something to undo: a running timer.
    host->show_precompile_animation();

    QTest::mouseClick(child<QPushButton>("cmdClose"), Qt::LeftButton);

    EXPECT_FALSE(st->compiling);
    EXPECT_FALSE(info->isVisible());
    // The errors are held by the state and shown in the list, and closing must empty both.
    EXPECT_TRUE(st->error_list.empty());
    EXPECT_TRUE(st->error_buffer.empty());
    EXPECT_EQ(child<QListWidget>("lstErr")->count(), 0);
    EXPECT_TRUE(child<QLabel>("lblPASS_NUMBER")->text().isEmpty());
    EXPECT_FALSE(child<QTimer>("timerAnimation")->isActive());
    // The status lines stay until the next compilation.
    EXPECT_GT(child<QListWidget>("lstStatus")->count(), 0);

    compile(kTwoErrors);  // the next compilation shows the window again
    EXPECT_TRUE(info->isVisible());
}

TEST_F(StatusFixture, EscapeAnywhereInTheWindowCloses)
{
    host->show_status_window();
    info->activateWindow();
    // Key focus needs an active window, so the test ends here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(info.get()));
    st->compiling = true;
    // With the focus on a child widget, the key has to take effect for the whole window and not
    // just for the button.
    child<QListWidget>("lstErr")->setFocus();
    QTest::keyClick(child<QListWidget>("lstErr"), Qt::Key_Escape);
    EXPECT_FALSE(st->compiling);
    EXPECT_FALSE(info->isVisible());
}

// Ticks 1 to 10 add a dot each. Ticks 11 to 20 turn the dots into spaces from the left, so the
// text stays ten characters long: tick 11 shows one space and nine dots, tick 20 ten spaces. Tick
// 22 begins again with one dot.
TEST_F(StatusFixture, AnimationGrowsToTenDotsThenTheDotsLeave)
{
    const std::vector<std::string> expected = {
        ".",          "..",         "...",        "....",       ".....",      "......",     ".......",
        "........",   ".........",  "..........", " .........", "  ........", "   .......", "    ......",
        "     .....", "      ....", "       ...", "        ..", "         .", "          ",
        "          ",  // tick 21 leaves the label as it is and restarts the cycle
        "."};
    host->show_precompile_animation();
    EXPECT_TRUE(child<QTimer>("timerAnimation")->isActive());
    EXPECT_EQ(child<QTimer>("timerAnimation")->interval(), 200);
    auto* label = child<QLabel>("lblPASS_NUMBER");
    for (size_t i = 0; i < expected.size(); ++i) {
        // The ticks are called directly and the loop never runs the event loop, so the 200 ms
        // timer cannot add one of its own.
        info->animation_tick();
        EXPECT_EQ(label->text().toStdString(), expected[i]) << "tick " << i + 1;
    }
    host->stop_precompile_animation();
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_FALSE(child<QTimer>("timerAnimation")->isActive());
}

TEST_F(StatusFixture, FullProgressBarIsPureBlueFromTheLeftEdgeToTheUsableWidth)
{
    info->resize(400, 400);
    host->show_status_window();
    auto* bar = child<StatusProgress>("picProgressHolder");
    host->show_empty_progress_bar();
    // An empty bar ends at kEdge, not at 0, as the fill starts inside the border.
    EXPECT_EQ(bar->right_edge(), StatusProgress::kEdge);
    host->show_full_progress_bar();
    EXPECT_FLOAT_EQ(bar->right_edge(), host->progress_usable_width());

    const QImage image = bar->grab().toImage();
    // Samples are taken along the middle row: the centre must be filled, while the first and last
    // columns stay white even when the bar is full.
    const int mid_y = image.height() / 2;
    EXPECT_EQ(image.pixelColor(image.width() / 2, mid_y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(0, mid_y), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(image.width() - 1, mid_y), QColor(Qt::white));
}

TEST_F(StatusFixture, CurrentLineReachesTheBoxBeforeTheNextStatusLine)
{
    // The second text replaces the first, and the box must hold it by the time status_added
    // returns.
    host->set_current_line("MOV AX, 1");
    host->set_current_line("MOV BX, 2");
    host->status_added("Pass 1");
    EXPECT_EQ(child<QLineEdit>("txtCURRENT")->text(), "MOV BX, 2");
}

TEST_F(StatusFixture, PassLineIsShownWithItsNumberAndAMessageAsItIs)
{
    host->set_pass_line(12, "MOV AX, 1");
    host->status_added("Pass 1");
    EXPECT_EQ(child<QLineEdit>("txtCURRENT")->text(), "(12) MOV AX, 1");
    host->set_pass_line(3, "NOP");
    // An empty message replaces the whole pass line, number included, so the box ends up empty and
    // does not show "(3) ".
    host->set_current_line("");
    host->status_added("Pass 2");
    EXPECT_EQ(child<QLineEdit>("txtCURRENT")->text(), "");
}

TEST_F(StatusFixture, CopyMenuCopiesOneOrAllLinesOfTheListItWasOpenedOn)
{
    compile(kTwoErrors);
    auto* errors = child<QListWidget>("lstErr");
    const QString first = errors->item(0)->text(), second = errors->item(1)->text();
    errors->setCurrentRow(1);

    // Emitting the signal stands in for a right click. The test carries on while the menu is open,
    // so the menu must not block until it is closed.
    emit errors->customContextMenuRequested(errors->visualItemRect(errors->item(1)).center());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->close();
    // The copy functions are called directly, after the menu has noted which list it belongs to.
    // Copying all ends every line with CR LF, the last one too; copying one line adds no line end.
    info->copy_all();
    EXPECT_EQ(QApplication::clipboard()->text(), first + "\r\n" + second + "\r\n");
    info->copy_selected_line();
    EXPECT_EQ(QApplication::clipboard()->text(), second);
}

TEST_F(StatusFixture, CopyMenuDoesNotOpenDuringACompilation)
{
    compile(kTwoErrors);
    auto* errors = child<QListWidget>("lstErr");
    auto* status = child<QListWidget>("lstStatus");
    status->setCurrentRow(0);
    emit status->customContextMenuRequested({1, 1});  // remembers the status list
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->close();
    // During a compilation the request must neither open a menu nor change the remembered list, so
    // the copy below still takes its line from the status list.
    st->compiling = true;
    emit errors->customContextMenuRequested({1, 1});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    info->copy_selected_line();  // still the status list
    EXPECT_EQ(QApplication::clipboard()->text(), status->item(0)->text());
}

}  // namespace
