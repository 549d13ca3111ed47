/*
 * Runs the Compile command from the menu and checks what it leaves behind: the message, the
 * compiling state and the chosen output type.
 */
#include <QComboBox>

#include "driver/asm_state.h"
#include "main_window_test_helpers.h"

TEST_F(MainWindowTest, CompileIsRefusedWhileACompilationRuns)
{
    trigger("mnuNewClean");
    trigger("mnuCompile");
    EXPECT_EQ(take_mbox().trimmed(), "No code to compile!");  // not running: the command goes through

    // Set by hand, so the same command now meets a running compilation and must stay silent.
    w->asm_state().compiling = true;
    trigger("mnuCompile");
    EXPECT_EQ(take_mbox(), "");
    EXPECT_TRUE(w->compiling());
    w->asm_state().compiling = false;
}

TEST_F(MainWindowTest, TheOutputTypeDirectiveOfACompilationReachesTheHiddenList)
{
    w->editor().set_qtext("#make_BOOT#\nORG 7C00h\nnop\n");
    // Starting at 0 shows that the 3 below comes from the directive.
    w->Combo_output_type->setCurrentIndex(0);
    const QString out = path("boot.bin");
    on_next_modal([out](QWidget* d) { static_cast<QDialog*>(d)->reject(); });  // any save dialog
    trigger("mnuCompile");
    EXPECT_EQ(w->Combo_output_type->currentIndex(), 3);
    EXPECT_FALSE(w->compiling());
}
