// The Compile command: one compilation at a time, of the editor's text, on the window's
// assembler state; and what the check while typing compiles.
#include <QComboBox>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "ide/app_context.h"
#include "ide/live_check.h"
#include "ide/main_window.h"
#include "platform/qsci_editor_qt.h"

void MainWindow::compile_command(bool save_without_asking)
{
    // The status window lets events run during a compilation, so F5 can arrive again.
    if (st_->compiling) return;
    live_check_->cancel();  // the marks are Compile's from here on
    st_->output_type = Combo_output_type->currentIndex();
    st_->source_path = sOpenedFile.toStdString();
    st_->program_folder = ctx_.program_folder;
    st_->output_directory = ctx_.output_directory;
    st_->translations = ctx_.translations;
    compile_source(*st_, save_without_asking);
    Combo_output_type->setCurrentIndex(st_->output_type);
    if (close_after_compilation_) {
        close_after_compilation_ = false;
        close();
    }
}

SourceCheck MainWindow::check_snapshot() const
{
    SourceCheck check;
    check.text = editor_->text();
    check.source_path = sOpenedFile.toStdString();
    check.program_folder = ctx_.program_folder;
    check.output_type = Combo_output_type->currentIndex();
    check.first_line_number = editor_->first_line_number();
    check.translations = ctx_.translations;
    return check;
}
