// The main window as a student meets it: the command line, closing during a compilation,
// progress, sizes, hand-offs that find no program, the icon and the output folder.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "driver/asm_state.h"
#include "ide/compiler_status_window.h"
#include "ide/expression_evaluator.h"
#include "ide/options_dialog.h"
#include "ide/status_progress.h"
#include "main_window_test_helpers.h"

namespace {

// Builds a valid COM source with `lines` mov instructions between a fixed head and a final ret.
// Operands wrap at 1000, so they fit in ax however long the program gets.
QByteArray long_program(int lines)
{
    QByteArray text = "#make_COM#\nORG 100h\n";
    for (int i = 0; i < lines; ++i) text += "mov ax, " + QByteArray::number(i % 1000) + "\n";
    return text + "ret\n";
}

// Desktop hand-offs with no program to take them: no handler and nothing on PATH.
class NoDesktopHandler {
public:
    // Both variables are copied before they are changed, because the change affects the whole
    // process and the destructor has to undo it.
    NoDesktopHandler() : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER"))
    {
        qputenv("PATH", "");
        qunsetenv("BROWSER");
    }
    ~NoDesktopHandler()
    {
        qputenv("PATH", path_);
        // qgetenv returns an empty array for an unset variable too, so an empty copy leaves
        // BROWSER unset.
        if (!browser_.isEmpty()) qputenv("BROWSER", browser_);
    }

private:
    QByteArray path_, browser_;
};

}  // namespace

// Names are resolved against the start folder first and the program folder second; quotes are
// dropped and subfolders are allowed. both.asm exists in both places, so it shows which folder
// wins.
TEST_F(MainWindowTest, CommandLineLooksInTheStartFolderThenTheProgramFolder)
{
    QTemporaryDir start;
    ctx.start_folder = start.path().toStdString();
    write_all(start.filePath("here.asm"), "; start\n");
    write_all(start.filePath("both.asm"), "; start\n");
    write_all(path("both.asm"), "; program\n");
    write_all(path("only_program.asm"), "; program\n");
    QDir(start.path()).mkdir("sub");
    write_all(start.filePath("sub/deep.asm"), "; deep\n");

    struct Case {
        const char* typed;
        QString opened;
    } cases[] = {
        {"here.asm", start.filePath("here.asm")},
        {"both.asm", start.filePath("both.asm")},
        {"\"only_program.asm\"", path("only_program.asm")},
        {"sub/deep.asm", start.filePath("sub/deep.asm")},
    };
    for (const auto& c : cases) {
        w->PROCESS_CMD_Line(c.typed);
        EXPECT_EQ(w->sOpenedFile, c.opened) << c.typed;
    }

    for (const char* typed : {"sub/none.asm", "\"my missing.asm\""}) {
        QString message;
        // The watcher must be armed before the call, since the message box blocks inside
        // PROCESS_CMD_Line until something closes it.
        close_next_message(&message);
        w->PROCESS_CMD_Line(typed);
        // The message shows the name without the quotes that were typed around it.
        const QString shown = QString(typed).remove('"');
        EXPECT_EQ(message, "File: " + shown + "\r\nNot found!") << typed;
    }
}

// Closing in mid-compilation must stop the compiler, end the program and hide the window without
// any question, as there are no changes to save.
TEST_F(MainWindowTest, ClosingDuringALongCompilationStopsItThenCloses)
{
    bool ended = false;
    // Replaces the action that ends the program with a flag, so the test can see that it was
    // requested and carry on.
    w->end_program = [&] { ended = true; };
    w->editor().set_qtext(QString::fromLatin1(long_program(20000)));
    // Cleared after the text is set, so that loading the source does not count as a change to
    // save.
    w->bModified = false;
    // A zero timer fires when events are next processed. trigger() runs the compilation before it
    // returns, so the close arrives while the compiler is handling events; the 20000 lines keep it
    // busy long enough.
    QTimer::singleShot(0, w.get(), [this] { w->close(); });
    trigger("mnuCompile");
    EXPECT_FALSE(w->compiling());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, ClosingDuringACompilationStillAsksAboutChanges)
{
    bool ended = false;
    w->end_program = [&] { ended = true; };
    w->editor().set_qtext(QString::fromLatin1(long_program(20000)));
    w->bModified = true;
    QString asked;
    QTimer::singleShot(0, w.get(), [&] {
        // Armed inside the timer callback, right before close(), so that the watcher is waiting
        // when the save question opens.
        on_next_modal([&](QWidget* d) {
            asked = static_cast<QMessageBox*>(d)->text();
            // Cancel refuses the close but does not resume the compilation, which the checks below
            // confirm.
            static_cast<QMessageBox*>(d)->done(QMessageBox::Cancel);
        });
        w->close();
    });
    trigger("mnuCompile");
    EXPECT_TRUE(asked.startsWith("Save changes to file")) << asked.toStdString();
    EXPECT_FALSE(ended);  // cancelled: the window stays, the compilation has stopped
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->compiling());
}

TEST_F(MainWindowTest, ProgressMovesForLongProgramsAndFollowsResizes)
{
    w->editor().set_qtext(QString::fromLatin1(long_program(6000)));
    // Dismisses the dialog that follows a successful compilation; without this, trigger() would
    // not return.
    on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    trigger("mnuCompile");
    AsmState& st = w->asm_state();
    // Fatal, because the step check below means something only if the program was long enough for
    // progress to be counted.
    ASSERT_GT(st.precompiled_lines.size(), 4300u);
    EXPECT_GT(st.progress_step, 0.0f);
    // One step per precompiled line must add up to the full scale; the tolerance of 1 allows for
    // float rounding.
    EXPECT_NEAR(st.progress_step * float(st.precompiled_lines.size()), StatusProgress::kScale, 1.0f);

    auto* info = w->findChild<CompilerStatusWindow*>();
    auto* bar = info->findChild<StatusProgress*>("picProgressHolder");
    bar->show_empty_progress_bar();
    // The bar is filled to half just once, before the loop, so it has to redraw the same
    // proportion by itself after each resize.
    bar->updatePROGRESS(bar->usable_width() / 2);
    for (int width : {400, 800}) {
        info->resize(width, 400);
        QApplication::processEvents();
        const QImage image = bar->grab().toImage();
        const int y = image.height() / 2;
        // The samples lie a tenth of the width either side of the middle: in an image 100 pixels
        // wide, pixel 40 is filled and pixel 60 is empty.
        EXPECT_EQ(image.pixelColor(image.width() * 2 / 5, y), QColor(0, 0, 255)) << width;
        EXPECT_EQ(image.pixelColor(image.width() * 3 / 5, y), QColor(Qt::white)) << width;
    }
}

TEST_F(MainWindowTest, WindowsKeepTheirControlsApartAtTheirSmallestSize)
{
    auto* info = w->findChild<CompilerStatusWindow*>();
    info->show();
    // Asks for far less than the controls need, so the window stops at the smallest size it
    // allows.
    info->resize(10, 10);
    QApplication::processEvents();
    const char* names[] = {"cmdBrowseMyBuild", "cmdClose", "cmdEmulate", "lstErr", "lstStatus", "txtCURRENT"};
    for (const char* a : names)
        for (const char* b : names) {
            if (a == b) continue;
            // geometry() is relative to the parent widget, so this comparison holds only while
            // these controls share one parent.
            EXPECT_FALSE(info->findChild<QWidget*>(a)->geometry().intersects(info->findChild<QWidget*>(b)->geometry()))
                << a << " / " << b;
        }
    EXPECT_GT(info->findChild<QListWidget*>("lstErr")->height(), 20);

    w->resize(10, 10);
    QApplication::processEvents();
    QWidget* editor = sci();
    for (const char* button : {"cmdNew", "cmdCompile", "cmdOptions", "cmdHelp", "cmdAbout"}) {
        QWidget* b = w->findChild<QPushButton*>(button);
        EXPECT_FALSE(editor->geometry().intersects(b->geometry())) << button;
        // Catches a button pushed below the visible part of the window when the height runs out.
        EXPECT_LE(b->geometry().bottom(), w->centralWidget()->height()) << button;
    }
}

TEST_F(MainWindowTest, HandOffsWithoutAProgramSaySoWithThePathOrAddress)
{
    // Lives until the end of the test, so the Browse step at the bottom runs without a handler
    // too.
    NoDesktopHandler none;
    QDir(dir.path()).mkpath("Help");
    // The help page really exists, so the expected message is about the missing program and not a
    // missing file.
    write_all(path("Help/index.html"), "<html></html>");
    struct Case {
        const char* item;
        QString expected;
    } cases[] = {
        {"mnuDocumentation", path("Help/index.html")},
        {"mnuCheckUpdate", "https://www.tarnwick.example/update/100.html"},
    };
    for (const auto& c : cases) {
        QString message;
        close_next_message(&message);
        trigger(c.item);
        EXPECT_TRUE(message.contains(c.expected)) << c.item << ": " << message.toStdString();
        EXPECT_TRUE(message.startsWith("No program on this desktop opens it")) << message.toStdString();
    }

    // Browse... on a built file.
    w->editor().set_qtext("#make_COM#\nORG 100h\nret\n");
    ctx.output_directory = path("out").toStdString();
    w->asm_state().output_path = path("out/x.com").toStdString();
    // The output folder is created for the same reason: what fails must be the hand-off.
    QDir(dir.path()).mkpath("out");
    auto* info = w->findChild<CompilerStatusWindow*>();
    QString message;
    close_next_message(&message);
    info->browse_output_folder();
    EXPECT_TRUE(message.contains(path("out"))) << message.toStdString();
}

TEST_F(MainWindowTest, RunWithDosDebugNamesTheProgramAndTheSetting)
{
    // A command that cannot be started. The message has to quote it whole, arguments included, and
    // name the setting and the menu where it can be changed.
    store.set("Tools", "DebugCommand", "no-such-debugger-here --flag");
    w->asm_state().output_path = path("x.com").toStdString();
    QString message;
    close_next_message(&message);
    w->findChild<CompilerStatusWindow*>()->run_with_dos_debug();
    EXPECT_TRUE(message.contains("no-such-debugger-here --flag")) << message.toStdString();
    EXPECT_TRUE(message.contains("DebugCommand")) << message.toStdString();
    EXPECT_TRUE(message.contains("Options")) << message.toStdString();
}

TEST_F(MainWindowTest, TheProgramIconIsOnTheMainWindowAndItsDialogs)
{
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->findChild<CompilerStatusWindow*>()->windowIcon().isNull());
    OptionsDialog options(ctx, w->editor(), w.get());
    // Equal cache keys mean that both windows share the same icon data, not just icons that look
    // alike.
    EXPECT_EQ(options.windowIcon().cacheKey(), w->windowIcon().cacheKey());
    // The evaluator is looked up after its menu item has been triggered, which opens it.
    trigger("mnuEvaluator");
    EXPECT_EQ(w->findChild<ExpressionEvaluator*>()->windowIcon().cacheKey(), w->windowIcon().cacheKey());
}

TEST_F(MainWindowTest, AnOutputFolderTwoLevelsDeepIsCreated)
{
    // The temporary folder starts without "build", so the parents have to be created along with
    // the last level.
    ctx.output_directory = path("build/out/deep").toStdString();
    w->editor().set_qtext("#make_COM#\nORG 100h\nret\n");
    QString chosen;
    on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });  // the save dialog
    trigger("mnuCompile");
    // The folder must exist even though the save dialog was cancelled. On failure the paths, last
    // status line and first error are printed to show how far the compilation got.
    EXPECT_TRUE(QDir(path("build/out/deep")).exists())
        << w->asm_state().output_directory << " "
        << (w->asm_state().status_lines.empty() ? "" : w->asm_state().status_lines.back()) << " "
        << (w->asm_state().error_list.empty() ? "" : numbered_entry(w->asm_state().error_list[0]));
}
