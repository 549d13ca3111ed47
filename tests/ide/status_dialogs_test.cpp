// What the status window and the IDE host ask and show, answered as a user would.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "ide/app_context.h"
#include "ide/compiler_status_window.h"
#include "ide/ide_host.h"
#include "platform/headless_editor.h"
#include "platform/settings_store.h"

namespace {

using Answer = std::function<void(QWidget*)>;

// Runs the action and answers each modal window that opens meanwhile with the next answer.
int answer_modals(const std::function<void()>& action, std::vector<Answer> answers)
{
    // The action blocks while a modal window is open, but that window runs its own event loop, so
    // the timer still fires and can answer it. Give one answer for each window expected: a window
    // left unanswered stays open, and the action does not return.
    size_t next = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("answered").toBool() || next >= answers.size()) return;
        // An answered window can still be the active one at the next tick. The mark, set before
        // the answer runs, keeps it from using up the answer meant for the next window.
        w->setProperty("answered", true);
        answers[next++](w);
    });
    timer.start();
    action();
    timer.stop();
    return static_cast<int>(next);
}

// The lambda copies the button and the pointer because it runs after this function has returned;
// the string behind text must still exist then. The text is read before the click, which closes
// the box.
Answer press(QMessageBox::StandardButton button, QString* text = nullptr)
{
    return [=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        if (text) *text = box->text();
        box->button(button)->click();
    };
}

// Members are destroyed in reverse order, so the state goes before the editor and host it was
// built on, and the host before its window. Keep this order when adding members.
struct DialogFixture : ::testing::Test {
    QTemporaryDir tmp;
    AppContext ctx;
    MemorySettingsStore store;
    HeadlessEditor editor;
    std::unique_ptr<CompilerStatusWindow> info;
    std::unique_ptr<IdeHost> host;
    std::unique_ptr<AsmState> st;

    void SetUp() override
    {
        ctx.settings = &store;
        ctx.program_folder = TARNWICK_SOURCE_DIR "/resources";
        info = std::make_unique<CompilerStatusWindow>(ctx, nullptr);
        host = std::make_unique<IdeHost>(*info, nullptr);
        st = std::make_unique<AsmState>(*host, editor);
        st->output_directory = tmp.path().toStdString();
        info->attach(*st);
    }
};

TEST_F(DialogFixture, YesNoQuestionHasNoIconAndNoAsDefault)
{
    // The result and the icon start at values the dialog must change: true has to become false
    // through the default button, and Critical has to become NoIcon.
    bool result = true;
    QMessageBox::StandardButton default_button{};
    QMessageBox::Icon icon = QMessageBox::Critical;
    answer_modals([&] { result = host->ask_yes_no("ORG 100H", "Continue anyway?"); }, {[&](QWidget* w) {
                      auto* box = qobject_cast<QMessageBox*>(w);
                      default_button = box->standardButton(box->defaultButton());
                      icon = box->icon();
                      EXPECT_EQ(box->windowTitle(), "ORG 100H");
                      box->defaultButton()->click();
                  }});
    EXPECT_FALSE(result);
    EXPECT_EQ(default_button, QMessageBox::No);
    EXPECT_EQ(icon, QMessageBox::NoIcon);

    answer_modals([&] { result = host->ask_yes_no("c", "t"); }, {press(QMessageBox::Yes)});
    EXPECT_TRUE(result);
}

TEST_F(DialogFixture, SavePathStartsAtTheSuggestionAndCancelGivesNothing)
{
    const QString suggested = tmp.filePath("noname.com");
    std::optional<std::string> chosen;
    answer_modals(
        [&] { chosen = host->ask_save_path(suggested.toStdString(), "COM files (*.com)|*.com|All Files (*.*)|*.*"); },
        {[&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->directory().absolutePath(), tmp.path());
            EXPECT_EQ(dialog->nameFilters(), QStringList({"COM files (*.com)", "All Files (*.*)"}));
            dialog->selectFile(tmp.filePath("picked.com"));
            // accept is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class; being virtual, it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        }});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, tmp.filePath("picked.com").toStdString());

    // chosen still holds the first path here, so an empty result shows that cancelling replaced
    // it.
    answer_modals([&] { chosen = host->ask_save_path(suggested.toStdString(), "All Files (*.*)|*.*"); },
                  {[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    EXPECT_FALSE(chosen.has_value());
}

TEST_F(DialogFixture, BuiltFileGoesToTheDebugCommandAsOneArgument)
{
    // A debug "program" that records the argument it was given.
    const QString out = tmp.filePath("debug.out");
    const QString script = tmp.filePath("fake debug.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The argument goes to a .tmp file that is then renamed, so the wait below cannot find a
    // half-written debug.out.
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1.tmp'; mv '%1.tmp' '%1'\n").arg(out).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The script's name contains a space, so the stored command wraps the path in quotes.
    store.set("Tools", "DebugCommand", ("\"" + script + "\"").toStdString());

    editor.set_text("#MAKE_COM#\r\nORG 100h\r\nNOP\r\nRET\r\n");
    // The space, semicolon, $(x) and quotes would each mean something to a shell, so the recorded
    // text matches only if the path is passed on literally.
    const QString built = tmp.filePath("out dir; $(x)/prog 'q'.com");
    QDir().mkpath(QFileInfo(built).path());
    answer_modals(
        [&] {
            bool ask = false;
            compile_source(*st, ask);
        },
        {[&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(built);
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        }});
    ASSERT_EQ(st->output_path, built.toStdString())
        << (st->error_list.empty() ? "" : numbered_entry(st->error_list[0]));
    EXPECT_TRUE(info->findChild<QPushButton*>("cmdEmulate")->isEnabled());
    EXPECT_TRUE(info->findChild<QPushButton*>("cmdBrowseMyBuild")->isEnabled());

    info->run_with_dos_debug();
    // The script runs as a separate process, so its file is polled for at most 1000 times 10 ms,
    // about ten seconds.
    for (int i = 0; i < 1000 && !QFileInfo::exists(out); ++i) QThread::msleep(10);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), built);
}

TEST_F(DialogFixture, DebugCommandThatCannotStartShowsWhy)
{
    store.set("Tools", "DebugCommand", "/nonexistent/tarnwick-debugger");
    st->output_path = tmp.filePath("x.com").toStdString();
    QString text;
    // A count of 1 shows that a message box did open.
    EXPECT_EQ(answer_modals([&] { info->run_with_dos_debug(); }, {press(QMessageBox::Ok, &text)}), 1);
    EXPECT_FALSE(text.isEmpty());
}

TEST(DialogFilter, PairsBecomeQtFilters)
{
    // A label that already shows its pattern in brackets is kept as it is. One without, such as
    // Sources, gets the pattern added, with the semicolons between patterns turned into spaces.
    EXPECT_EQ(dialog_filter("Executable files (*.exe)|*.exe|All Files (*.*)|*.*"),
              "Executable files (*.exe);;All Files (*.*)");
    EXPECT_EQ(dialog_filter("Sources|*.asm;*.inc"), "Sources (*.asm *.inc)");
    EXPECT_EQ(dialog_filter(""), "");
}

}  // namespace
