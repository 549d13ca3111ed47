/*
 * Passes the progress, status lines and errors of a compile on to the status window, and puts
 * questions to the user in dialogs over the owner window. The current line is buffered:
 * set_pass_line keeps just the latest, and flush_current_line writes it when process_events
 * repaints or before a status line, the errors or the hand-off state is shown.
 */
#include "ide/ide_host.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ide/app_context.h"
#include "ide/compiler_status_window.h"
#include "ide/message_box.h"
#include "ide/output_type_chooser.h"
#include "ide/status_text.h"
#include "platform/error_entry.h"
#include "settings/language_qt.h"

IdeHost::IdeHost(CompilerStatusWindow& info, QWidget* owner) : info_(info), owner_(owner) {}

// With only_for_errors_ set the window stays down here, and errors_shown brings it up once a list
// has entries.
void IdeHost::show_status_window()
{
    if (only_for_errors_) return;
    info_.show();
    info_.raise();
}

void IdeHost::status_added(const std::string& line)
{
    flush_current_line();
    info_.add_status_line(line);
}

void IdeHost::status_cleared()
{
    info_.clear_status_lines();
}

void IdeHost::errors_shown(const std::vector<ErrorEntry>& error_list)
{
    flush_current_line();
    info_.show_errors(numbered_entries(error_list));
    if (only_for_errors_ && !error_list.empty()) {
        info_.show();
        info_.raise();
    }
}

void IdeHost::error_selected(int index)
{
    info_.select_error(index);
}

void IdeHost::set_pass_label(const std::string& text)
{
    info_.set_pass_label(text);
}

void IdeHost::set_current_line(const std::string& text)
{
    set_pass_line(0, text);
}

// Cheap enough to call for every source line: it overwrites the waiting text without touching the
// window. A number of 0, as set_current_line passes, shows the text without a number.
void IdeHost::set_pass_line(long number, const std::string& text)
{
    line_pending_ = true;
    pending_number_ = number;
    pending_text_.assign(text);
}

void IdeHost::flush_current_line()
{
    if (!line_pending_) return;
    info_.set_current_line(pending_number_ > 0 ? numbered_entry(pending_number_, pending_text_) : pending_text_);
    line_pending_ = false;
}

float IdeHost::progress_usable_width() const
{
    return info_.progress_usable_width();
}

void IdeHost::show_empty_progress_bar()
{
    info_.show_empty_progress_bar();
}

void IdeHost::updatePROGRESS(float fStep)
{
    info_.updatePROGRESS(fStep);
}

void IdeHost::show_full_progress_bar()
{
    info_.show_full_progress_bar();
}

void IdeHost::show_precompile_animation()
{
    info_.show_precompile_animation();
}

void IdeHost::stop_precompile_animation()
{
    info_.stop_precompile_animation();
}

void IdeHost::set_handoff_enabled(bool enabled)
{
    flush_current_line();
    info_.set_handoff_enabled(enabled);
}

// The first call finds the timer invalid and goes through; later ones return until kRepaintMs has
// passed. The timer restarts after the events, so time spent in their handlers does not count.
// Those handlers run inside this call, so state they touch may differ when it returns.
void IdeHost::process_events()
{
    if (since_events_.isValid() && since_events_.elapsed() < kRepaintMs) return;
    flush_current_line();
    QCoreApplication::processEvents();
    since_events_.start();
}

bool IdeHost::ask_yes_no(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, from_cp1252(caption), from_cp1252(text), QMessageBox::Yes | QMessageBox::No,
                    owner_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int IdeHost::choose_output_type(int current)
{
    // The leading :: is needed because the member of the same name hides the free function; mbox
    // below does the same.
    return ::choose_output_type(owner_, current);
}

// Turns "label|patterns" pairs into Qt's form: "Source|*.asm;*.inc|All (*.*)|*.*" gives "Source
// (*.asm *.inc);;All (*.*)". A label that already has a parenthesis stays as it is, and a last
// part without a partner is dropped.
QString dialog_filter(const std::string& filter)
{
    const QStringList parts = from_cp1252(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        entries << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return entries.join(";;");
}

std::optional<std::string> IdeHost::ask_save_path(const std::string& suggested, const std::string& filter)
{
    const QString path = QFileDialog::getSaveFileName(owner_, {}, path_from_core(suggested), dialog_filter(filter));
    // The dialog returns an empty path when the user cancels.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void IdeHost::mbox(const std::string& text)
{
    ::mbox(info_.context(), owner_, from_cp1252(text));
}
