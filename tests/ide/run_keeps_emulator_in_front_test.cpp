// Run and Debug build without bringing the Compiler Status window over the emulator; it
// comes up only when the build fails, and the errors are marked in the editor as well.
#include <QFile>
#include <QFileDialog>

#include "ide/compiler_status_window.h"
#include "ide/emulator_window.h"
#include "main_window_test_helpers.h"

TEST_F(MainWindowTest, RunAfterAnEditLeavesTheStatusWindowHiddenUnlessTheBuildFails)
{
    auto* info = w->findChild<CompilerStatusWindow*>();
    const QByteArray program = "#MAKE_COM#\nORG 100h\nMOV AX, 4C00h\nINT 21h\n";
    write_all(path("prog.asm"), program);
    w->openSourceFile(path("prog.asm"));

    // An earlier Compile left the status window up.
    on_next_modal([this](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path("MyBuild/prog.com"));
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger("mnuCompile");
    ASSERT_TRUE(info->isVisible());

    for (const char* command : {"mnuRun", "mnuDebug"}) {
        w->editor().set_qtext(QString::fromLatin1(program) + "NOP ; " + command + "\n");
        trigger(command);
        ASSERT_NE(w->emulator(), nullptr) << command << take_mbox().toStdString();
        EXPECT_TRUE(w->emulator()->isVisible()) << command;
        EXPECT_FALSE(info->isVisible()) << command;
    }

    w->emulator()->hide();
    w->editor().set_qtext(QString::fromLatin1(program) + "FOO AX\n");
    trigger("mnuRun");
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(w->emulator()->isVisible());
    EXPECT_TRUE(w->editor().has_error_mark(4));
}
