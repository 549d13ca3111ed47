// The main window's Debug menu: Run and Debug in the emulator window, breakpoints in the
// editor's margin, and the line the stopped program is at.
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include "ide/built_program.h"
#include "ide/compiler_status_window.h"
#include "ide/emulator_window.h"
#include "ide/ide_host.h"
#include "ide/main_window.h"
#include "platform/qsci_editor_qt.h"

// Besides filling the menu, this sets the status window's emulate_program hook to open_emulator,
// so that route shows the last built program without the rebuild test of run_in_emulator.
QMenu* MainWindow::build_debug_menu()
{
    auto* m = new QMenu(tr_text("&Debug"), this);
    m->setObjectName("mnuDebugMenu");
    add_item(
        m, "mnuRun", tr_text("Run"), [this] { run_in_emulator(false); }, QKeySequence("Ctrl+F5"));
    add_item(
        m, "mnuDebug", tr_text("Debug"), [this] { run_in_emulator(true); }, QKeySequence("F7"));
    m->addSeparator();
    add_item(
        m, "mnuToggleBreakpoint", tr_text("Toggle Breakpoint"),
        [this] { editor_->toggle_breakpoint(editor_->current_line()); }, QKeySequence("F9"));
    add_item(
        m, "mnuClearBreakpoints", tr_text("Clear All Breakpoints"), [this] { editor_->clear_breakpoints(); },
        QKeySequence("Ctrl+Shift+F9"));
    info_->emulate_program = [this] { open_emulator(false); };
    connect(editor_, &QsciEditor::breakpoints_changed, this, [this] {
        // Breakpoints are passed on only while the editor still holds the source the emulator was
        // given; line numbers of another file would stop the program in unrelated places.
        if (!emulator_ || emulated_source_ != sOpenedFile) return;
        std::vector<int> numbers;
        for (int line : editor_->breakpoint_lines()) numbers.push_back(line + editor_->first_line_number());
        emulator_->set_line_breakpoints(numbers);
    });
    return m;
}

void MainWindow::run_in_emulator(bool stop_at_entry)
{
    // compile_command returns at once during a compilation, so going on would judge a build that
    // is not finished.
    if (compiling()) return;
    const BuiltProgram last = built_program_of(*st_);
    // The output type is appended to the text, so changing only the type also forces a rebuild.
    const QString text = editor_->qtext() + QString::number(Combo_output_type->currentIndex());
    const bool up_to_date =
        !last.path.empty() && QFileInfo::exists(QString::fromStdString(last.path)) && text == built_text_;
    if (!up_to_date) {
        host_->set_shown_only_for_errors(true);
        compile_command(true);
        host_->set_shown_only_for_errors(false);
        if (built_program_of(*st_).path.empty()) {
            info_->show();  // why it was not built: errors (marked in the editor too) or a refusal
            info_->raise();
            return;
        }
        info_->hide();  // left up from an earlier Compile, it would stand over the emulator
        built_text_ = text;
    }
    open_emulator(stop_at_entry);
}

void MainWindow::show_runtime_error(int line_number, const QString& message, const QString& explanation)
{
    const bool ours = line_number > 0 && emulated_source_ == sOpenedFile;
    editor_->show_runtime_error(ours ? std::optional<int>(line_number - editor_->first_line_number()) : std::nullopt,
                                message + "\n" + explanation);
    if (message.isEmpty()) {
        statusBar()->clearMessage();
        return;
    }
    statusBar()->showMessage(message);
    statusBar()->show();
}

void MainWindow::open_emulator(bool stop_at_entry)
{
    const BuiltProgram program = built_program_of(*st_);
    if (program.path.empty()) return;
    // The window is made on first use and kept, so its signals are connected once and not again on
    // each run.
    if (!emulator_) {
        emulator_ = new EmulatorWindow(ctx_, this);
        connect(emulator_, &EmulatorWindow::source_line_reached, this, [this](int number) {
            const bool ours = number > 0 && emulated_source_ == sOpenedFile;
            editor_->show_execution_line(ours ? std::optional<int>(number - editor_->first_line_number())
                                              : std::nullopt);
        });
        connect(emulator_, &EmulatorWindow::error_line_reached, this, &MainWindow::show_runtime_error);
    }
    editor_->show_execution_line(std::nullopt);
    show_runtime_error(0, {}, {});
    // Set before open_program, because both line handlers compare this name with the open file and
    // would drop the marks if it were still the previous program's. The old marks are cleared and
    // the current breakpoints handed over first as well.
    emulated_source_ = sOpenedFile;
    std::vector<int> numbers;
    for (int line : editor_->breakpoint_lines()) numbers.push_back(line + editor_->first_line_number());
    emulator_->set_line_breakpoints(numbers);
    emulator_->show();
    emulator_->raise();
    emulator_->activateWindow();
    emulator_->open_program(program, stop_at_entry);
}
