// The status window's hand-off of the built file to other programs.
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "driver/asm_state.h"
#include "ide/app_context.h"
#include "ide/compiler_status_window.h"
#include "ide/desktop_handoff.h"
#include "ide/status_text.h"
#include "platform/launcher_qt.h"
#include "platform/settings_store.h"

std::string CompilerStatusWindow::output_folder() const
{
    // An empty result means nothing has been built; the callers below test for it and do nothing.
    if (!st_ || st_->output_path.empty()) return {};
    return QFileInfo(path_from_core(st_->output_path)).absolutePath().toStdString();
}

void CompilerStatusWindow::show_launch_failure(const QString& description)
{
    // With this window as parent the box is modal over it, and exec returns once the user has
    // answered.
    QMessageBox box(QMessageBox::NoIcon, sTitle, description, QMessageBox::Ok, this);
    box.exec();
}

void CompilerStatusWindow::run_with_dos_debug()
{
    if (!st_ || st_->output_path.empty()) return;
    const QString command = QString::fromStdString(debug_command(ctx_));
    LaunchResult r = launch_command_with_file(command, path_from_core(st_->output_path));
    // The message is built from the command and the launcher's error, whereas open_command_prompt
    // shows the launcher's error as it is.
    if (!r.started) show_launch_failure(debug_launch_failure(ctx_, command, r.error));
}

void CompilerStatusWindow::open_command_prompt()
{
    const std::string folder = output_folder();
    if (folder.empty()) return;
    LaunchResult r = launch_terminal(QString::fromStdString(folder));
    if (!r.started) show_launch_failure(r.error);
}

void CompilerStatusWindow::browse_output_folder()
{
    const std::string folder = output_folder();
    if (!folder.empty()) open_or_explain(ctx_, folder, this);
}

void CompilerStatusWindow::emulate()
{
    // The callback is tested as well, because calling an unset one would fail; the emulator is
    // started by whoever set it.
    if (st_ && !st_->output_path.empty() && emulate_program) emulate_program();
}
