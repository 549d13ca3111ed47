// The Compile command: one compilation at a time, of the editor's text, on the window's
// assembler state.
#include <QComboBox>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "ide/app_context.h"
#include "ide/frmMain.h"

void frmMain::compile_command(bool save_without_asking)
{
    // The status window lets events run during a compilation, so F5 can arrive again.
    if (st_->bCOMPILING) return;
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
