// The main window at the start and the end of a run: the start page, what opens at start-up
// and what is stored for the next start.
#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QFileInfo>
#include <QMessageBox>

#include "ide/app_context.h"
#include "ide/lessons_menu.h"
#include "ide/main_window.h"
#include "ide/session.h"
#include "ide/source_files.h"
#include "ide/start_page.h"
#include "ide/status_text.h"
#include "ide/window_keeper.h"
#include "platform/qsci_editor_qt.h"

namespace {

QKeySequence shortcut_of(const QWidget& window, const char* action)
{
    const auto* a = window.findChild<QAction*>(action);
    return a ? a->shortcut() : QKeySequence();
}

}  // namespace

void MainWindow::show_start_page()
{
    QStringList recent;
    if (ctx_.settings)
        for (const std::string& path : read_recent(*ctx_.settings, "RecentEditor"))
            if (path != "-1") recent << QString::fromStdString(path);
    start_page_->set_recent_files(recent);
    start_page_->set_keys(shortcut_of(*this, "mnuCompile"), shortcut_of(*this, "mnuRun"),
                          shortcut_of(*this, "mnuDebug"));
    start_page_->set_shown_at_startup(start_page_at_startup(ctx_));
    start_page_->show();
    start_page_->raise();
    start_page_->setFocus();
}

void MainWindow::hide_start_page()
{
    if (start_page_->isHidden()) return;
    start_page_->hide();
    txtInput->setFocus();
}

bool MainWindow::start_page_shown() const
{
    return !start_page_->isHidden();  // also before the window is first shown
}

void MainWindow::start_lesson_1()
{
    const QString folder = path_from_core(ctx_.program_folder) + "/Samples/lessons";
    const QStringList lessons = lesson_files(folder);
    if (lessons.isEmpty()) {
        QMessageBox::information(this, sTitle, tr_text("No lessons were found in:") + " " + folder);
        return;
    }
    openSourceFile(lessons.first());
}

void MainWindow::open_at_start(const std::string& command_line)
{
    if (!clean_command_line(command_line).empty()) {
        PROCESS_CMD_Line(command_line);
    } else if (reopen_files_at_startup(ctx_)) {
        // A file that has gone since is simply not reopened; the recent files still name it.
        const QString last = session_file(ctx_);
        if (!last.isEmpty() && QFileInfo(last).isFile()) openSourceFile(last);
    }
    if (sOpenedFile.isEmpty() && start_page_at_startup(ctx_)) show_start_page();
}

void MainWindow::save_session()
{
    if (keeper_) keeper_->save_now();
    remember_session_file(ctx_, sOpenedFile);
}
