// The emulator window on real widgets (offscreen): Emulate, Run and Debug from the IDE, the
// screen and keyboard, stepping with the editor's current line, breakpoints, stop reasons.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "emulator/machine.h"
#include "emulator_window_test_helpers.h"
#include "ide/compiler_status_window.h"
#include "ide/emulator_register_view.h"
#include "ide/emulator_screen.h"
#include "ide/emulator_window.h"

namespace {

// Gives an empty array instead of a hash when the file cannot be opened.
QByteArray file_hash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

TEST_F(EmulatorWindowTest, EmulateAfterBuildingHelloShowsHelloWorldOnItsScreen)
{
    // The sample is copied first, so building and running work on the copy.
    QFile::copy(TARNWICK_SOURCE_DIR "/resources/Samples/hello.asm", path("hello.asm"));
    w->openSourceFile(path("hello.asm"));
    const QByteArray source_before = file_hash(path("hello.asm"));
    const QString built = path("MyBuild/hello.com");
    // Set before compiling, since the compilation brings up the file dialog that asks where to
    // save the program. The path is captured by value.
    on_next_modal([built](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(built);
        // QFileDialog makes accept() protected, so it is called through QDialog, where it is
        // public.
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger("mnuCompile");
    auto* emulate = w->findChild<QPushButton*>("cmdEmulate");
    ASSERT_TRUE(emulate->isEnabled()) << take_mbox().toStdString();
    emulate->click();
    EmulatorWindow* e = w->emulator();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    // The program runs while events are processed, so its end has to be waited for before the
    // screen is read.
    EXPECT_EQ(wait_for_stop(e), "The program ended with exit code 0.");
    EXPECT_EQ(row(e, 0), "Hello World !");
    EXPECT_FALSE(e->screen().graphics_shown());

    // Saving a picture does not create its folder.
    QDir().mkpath(TARNWICK_BUILD_DIR "/screenshots");
    e->resize(1400, 900);
    // Lets the new size reach the layout before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(e->grab().save(TARNWICK_BUILD_DIR "/screenshots/emulator_hello.png"));
    EXPECT_EQ(file_hash(path("hello.asm")), source_before);  // running never writes the source
}

TEST_F(EmulatorWindowTest, DebugStopsAtTheEntryAndStepsLineByLineWithTheEditorsLineFollowing)
{
    open_source("steps.asm", stepping_source);
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->status_text().startsWith("Stopped at the entry point")) << e->status_text().toStdString();
    // Editor lines count from 0, so this is the third line of the source.
    EXPECT_EQ(execution_line(), 2);
    e->step_over();
    EXPECT_EQ(execution_line(), 3);
    e->step_over();  // the CALL runs whole
    EXPECT_EQ(execution_line(), 4);
    auto* registers = e->findChild<EmulatorRegisterView*>();
    // The procedure doubled AX from 1 to 2, so the CALL was really carried out and not skipped. AX
    // is marked as changed, while BX, which stayed the same, is not.
    EXPECT_EQ(registers->value_text("AX"), "0002");
    EXPECT_TRUE(registers->changed("AX"));
    EXPECT_FALSE(registers->changed("BX"));
    // Switching the radix rewrites the values shown without running anything.
    e->findChild<QAction*>("mnuEmuRadixBinary")->trigger();
    EXPECT_EQ(registers->value_text("AX"), "0000 0000 0000 0010");
    e->findChild<QAction*>("mnuEmuRadixDecimal")->trigger();
    EXPECT_EQ(registers->value_text("IP"), QString::number(e->machine().registers().ip));

    // The reset goes back to the entry, so the same CALL can now be entered instead of stepped
    // over.
    e->reset_program();
    EXPECT_EQ(execution_line(), 2);
    e->step_into();
    e->step_into();  // into the procedure: the label's line made no code
    EXPECT_EQ(execution_line(), 8);
    // The first step does the ADD, the second the RET.
    e->step_into();
    e->step_into();  // RET comes back after the CALL
    EXPECT_EQ(execution_line(), 4);
    e->run_program();
    EXPECT_EQ(wait_for_stop(e), "The program ended with exit code 2.");  // AL = 2 at the exit
    // A program that has ended has no current line, which reads as -1.
    EXPECT_EQ(execution_line(), -1);
}

TEST_F(EmulatorWindowTest, ABreakpointInTheMarginStopsTheRunOnItsLine)
{
    open_source("steps.asm", stepping_source);
    // Set before the program starts, so the run has to take it over from the editor.
    w->editor().toggle_breakpoint(8);  // ADD AX, AX
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(wait_for_stop(e).startsWith("Breakpoint at"));
    EXPECT_EQ(execution_line(), 8);
    // The stop comes before the line's instruction runs: AX is still 1, and the ADD would make it
    // 2.
    EXPECT_EQ(e->machine().registers().ax, 1);
    w->editor().toggle_breakpoint(8);  // cleared while stopped: the run goes to the end
    e->run_program();
    EXPECT_EQ(wait_for_stop(e), "The program ended with exit code 2.");
}

TEST_F(EmulatorWindowTest, AnEndlessProgramKeepsTheWindowAnsweringAndCanBePausedAndStopped)
{
    open_source("loop.asm", "#MAKE_COM#\nORG 100h\nagain:\n    INC AX\n    JMP again\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    QTest::qWait(300);  // events keep coming: the wait itself runs the event loop
    EXPECT_TRUE(e->running());
    const uint64_t counted = e->machine().instruction_count();
    // A low bound for 300 ms, so that slow machines pass as well; it only shows that instructions
    // were carried out during the wait.
    EXPECT_GT(counted, 10'000u);
    e->findChild<QAction*>("mnuEmuPause")->trigger();
    EXPECT_FALSE(e->running());
    EXPECT_TRUE(e->status_text().startsWith("Paused at")) << e->status_text().toStdString();
    EXPECT_GE(execution_line(), 3);
    // After a pause the program can be run again. After the stop below Run is disabled, and Reset
    // is the way back.
    e->findChild<QAction*>("mnuEmuRun")->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(e->running());
    e->findChild<QAction*>("mnuEmuStop")->trigger();
    EXPECT_FALSE(e->running());
    EXPECT_TRUE(e->status_text().startsWith("Stopped by the user")) << e->status_text().toStdString();
    EXPECT_FALSE(e->findChild<QAction*>("mnuEmuRun")->isEnabled());
    EXPECT_TRUE(e->findChild<QAction*>("mnuEmuReset")->isEnabled());
}

TEST_F(EmulatorWindowTest, KeysTypedOnTheScreenReachTheProgramWithTheirScanCodes)
{
    // Prints the character of the first key and, for the second, the scan code as a character.
    open_source("keys.asm",
                "#MAKE_COM#\nORG 100h\n"
                "    MOV AH, 0\n    INT 16h\n    MOV DL, AL\n    MOV AH, 2\n    INT 21h\n"
                "    MOV AH, 0\n    INT 16h\n    MOV DL, AH\n    MOV AH, 2\n    INT 21h\n"
                "    MOV AX, 4C00h\n    INT 21h\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    // INT 16h with AH = 0 waits for a key, so this status shows that the program has reached its
    // first read. The keys are sent only then.
    ASSERT_TRUE(wait_until([e] { return e->status_text().startsWith("Waiting for a key"); }))
        << e->status_text().toStdString();
    QTest::keyClick(&e->screen(), Qt::Key_X, Qt::NoModifier);
    QTest::keyClick(&e->screen(), Qt::Key_Up, Qt::NoModifier);  // scan code 48h: 'H'
    EXPECT_EQ(wait_for_stop(e), "The program ended with exit code 0.");
    // The first read prints AL, the character "x", and the second AH, the scan code 48h, which is
    // "H".
    EXPECT_EQ(row(e, 0), "xH");
}

TEST_F(EmulatorWindowTest, EveryStopReasonIsAClearMessageAndTheWindowStaysUsable)
{
    struct Case {
        const char* body;
        // Only a part is compared, which leaves the wording free: "ivi" fits both "Division" and
        // "divide", whatever the first letter's case.
        const char* expected;  // a part of the message
    } cases[] = {
        {"    MOV AX, 4C07h\n    INT 21h\n", "The program ended with exit code 7."},
        {"    MOV AH, 5Bh\n    INT 21h\n", "not emulated"},
        {"    MOV AX, 5\n    MOV BL, 0\n    DIV BL\nhere:\n    JMP here\n",
         "ivi"},  // a division error, with the default handler
        {"    CLI\n    HLT\n", "HLT"},
    };
    int n = 0;
    // The cases share one fixture, so each program after the first starts after another has
    // stopped, which shows that the window is still usable. The exit code is the AL of the last
    // call, 7 for 4C07h. HLT after CLI cannot be ended by an ordinary interrupt.
    for (const Case& c : cases) {
        open_source(QString("stop%1.asm").arg(n++), QString("#MAKE_COM#\nORG 100h\n") + c.body);
        EmulatorWindow* e = start("mnuRun");
        ASSERT_NE(e, nullptr);
        const QString message = wait_for_stop(e);
        EXPECT_TRUE(message.contains(c.expected)) << c.body << " -> " << message.toStdString();
        EXPECT_TRUE(e->isVisible());
    }
}

TEST_F(EmulatorWindowTest, AFileThatCannotBeLoadedIsSaidSoInTheWindow)
{
    QFile bad(path("bad.exe"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The signature and one more byte, far less than an EXE header needs.
    bad.write("MZ\x01");  // a header cut short
    bad.close();
    // This window is made directly, without the editor's main window, because no source is
    // involved.
    EmulatorWindow e(ctx);
    EXPECT_FALSE(e.open_program({path("bad.exe").toStdString(), {}}, false));
    EXPECT_TRUE(e.status_text().startsWith("Cannot load the program:")) << e.status_text().toStdString();
    EXPECT_FALSE(e.findChild<QAction*>("mnuEmuRun")->isEnabled());
    e.step_into();  // nothing loaded: nothing happens
    EXPECT_FALSE(e.running());
}

TEST_F(EmulatorWindowTest, ABinWithoutItsBinfRunsWithTheDefaultsOnlyWhenTheUserAgrees)
{
    QFile bin(path("lone.bin"));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    // B8 07 4C loads AX with its low byte first, giving 4C07h, and CD 21 is INT 21h. The program
    // thus ends with exit code 7, by which its run is recognised below.
    bin.write(QByteArray::fromHex("B8074CCD21"));  // MOV AX, 4C07h; INT 21h
    bin.close();
    EmulatorWindow e(ctx);
    QString question;
    // The question is copied while the box is open, and the text is checked after the call has
    // returned.
    on_next_modal([&](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    // The answer No counts as a failed load: the call gives false and the status says so.
    EXPECT_FALSE(e.open_program({path("lone.bin").toStdString(), {}}, false));
    EXPECT_TRUE(question.endsWith("Run it with these defaults?")) << question.toStdString();
    EXPECT_TRUE(e.status_text().startsWith("Cannot load the program:")) << e.status_text().toStdString();

    // The same file is opened in the same window again, now with the answer Yes, so the earlier
    // refusal must leave nothing behind that prevents it.
    on_next_modal([](QWidget* d) { qobject_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(e.open_program({path("lone.bin").toStdString(), {}}, false));
    EXPECT_EQ(wait_for_stop(&e), "The program ended with exit code 7.");
}

TEST_F(EmulatorWindowTest, Mode13hIsDrawnAsAPicture)
{
    // The top 20 rows in colour 4, the rest left black.
    open_source("pixels.asm",
                "#MAKE_COM#\nORG 100h\n    MOV AX, 13h\n    INT 10h\n    MOV AX, 0A000h\n    MOV ES, AX\n"
                "    XOR DI, DI\n    MOV CX, 6400\n    MOV AL, 4\n    REP STOSB\n    MOV AX, 4C00h\n    INT 21h\n");
    // A row of mode 13h has 320 pixels of one byte each, so the 6400 bytes written are 20 rows.
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    wait_for_stop(e);
    // The picture has to stay on the screen after the program has ended.
    EXPECT_TRUE(e->screen().graphics_shown());
    // Two points in the middle column are compared. A twentieth of the height is row 10 of 200,
    // well inside the coloured band, and half the height is row 100, far below it.
    const QImage shot = e->screen().grab().toImage();
    shot.save(TARNWICK_BUILD_DIR "/screenshots/emulator_mode13h.png");
    // Scaled to the whole screen: 20 of 200 rows are a tenth of its height.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 20), QColor(0xAA, 0, 0));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::black));
}

// The mouse over the screen is the program's INT 33h mouse: a click there ends this program,
// which prints where it was (in text mode, on a character cell). Sound has a Mute action.
TEST_F(EmulatorWindowTest, TheMouseOverTheScreenReachesTheProgramAndSoundCanBeMuted)
{
    open_source("mouse.asm",
                "#MAKE_COM#\nORG 100h\n    MOV AX, 0\n    INT 33h\n    MOV AX, 1\n    INT 33h\n"
                "w:  MOV AX, 3\n    INT 33h\n    TEST BX, 1\n    JZ w\n    MOV AX, CX\n    MOV CL, 8\n"
                "    DIV CL\n    MOV DL, AL\n    ADD DL, '0'\n    MOV AH, 2\n    INT 21h\n    MOV AX, 4C00h\n"
                "    INT 21h\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    // The program shows the pointer just before its loop, after the mouse reset. A click sent
    // earlier could be lost to that reset.
    ASSERT_TRUE(wait_until([e] { return e->machine().mouse_pointer().visible; }));
    EmulatorScreen& s = e->screen();
    // In text mode INT 33h counts 8 units to a column, so column 5 gives CX from 40 to 47. Divided
    // by 8 that is 5, printed as the digit "5". The 2 added pixels keep the point off the column's
    // edge.
    const QPoint cell_5(s.sizeHint().width() * 5 / 80 + 2, s.sizeHint().height() / 2);  // column 5
    QTest::mouseMove(&s, cell_5);
    // The button is pressed and not released, so the program's loop finds it down whenever it
    // asks.
    QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, cell_5);
    EXPECT_EQ(wait_for_stop(e), "The program ended with exit code 0.");
    EXPECT_EQ(row(e, 0), "5");
    QAction* mute = e->findChild<QAction*>("mnuEmuMute");
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isCheckable());
    // Triggering a checkable action toggles it, so this also relies on the sound not being muted
    // at the start.
    mute->trigger();
    EXPECT_TRUE(mute->isChecked());
}

// A program that turns blinking off gets bright backgrounds, in the colours it chose.
TEST_F(EmulatorWindowTest, TextColoursFollowThePaletteAndTheBlinkBit)
{
    // INT 10h with AX = 1003h and BL = 0 turns blinking off; AX = 1000h with BX = 3F0Eh puts 3Fh,
    // white, into palette register 0Eh. The program then fills all 80 * 25 = 2000 cells with the
    // word E120h: a blank, 20h, with attribute E1h, whose high half is the background 0Eh.
    open_source("colours.asm",
                "#MAKE_COM#\nORG 100h\n    MOV AX, 1003h\n    MOV BL, 0\n    INT 10h\n    MOV AX, 1000h\n"
                "    MOV BX, 3F0Eh\n    INT 10h\n    MOV AX, 0B800h\n    MOV ES, AX\n    MOV DI, 0\n"
                "    MOV AX, 0E120h\n    MOV CX, 2000\n    REP STOSW\n    MOV AX, 4C00h\n    INT 21h\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    wait_for_stop(e);
    EXPECT_FALSE(e->screen().text().blink);
    // With nothing but blanks on the screen, the pixel in the middle must be background, not part
    // of a character.
    const QImage shot = e->screen().grab().toImage();
    // Blanks on background 0Eh (with blinking, 06h blinking), whose palette register is now white.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
}

TEST_F(EmulatorWindowTest, EverySampleRunsInTheWindowToItsEnd)
{
    // Set before the first sample is compiled, because samples with includes are looked up there.
    ctx.program_folder = TARNWICK_BUILD_DIR;  // the include library beside the program
    struct Case {
        const char* file;
        std::vector<int> keys;   // typed on the screen once the program runs
        const char* end;         // a part of the final message
        // Left empty when the screen is not checked: each text contains the empty string, so the
        // check below then passes.
        const char* shown = "";  // a text on the screen by then
    } cases[] = {
        {"hello.asm", {}, "exit code 0", "Hello World !"},
        {"keybrd.asm", {Qt::Key_A, Qt::Key_Up, Qt::Key_F1, Qt::Key_Escape}, "exit code 0"},
        {"int10_13.asm", {Qt::Key_Space}, "exit code 0"},
        {"float.asm", {}, "exit code 0"},
        {"snake.asm", {Qt::Key_Escape}, "exit code"},
        {"exeprocs.asm", {}, "exit code 0"},
        {"macros.asm", {}, "exit code 0"},
        {"binload.asm", {}, "HLT"},
        {"bootsect.asm", {Qt::Key_Space}, "Waiting for a key", "Restarting..."},  // INT 19h starts it again
    };
    for (const Case& c : cases) {
        // Adds the sample's name to failures inside the loop.
        SCOPED_TRACE(c.file);
        // QFile::copy does not overwrite, so a file of that name has to go first. It does not
        // matter if there was none.
        QFile::remove(path(c.file));
        ASSERT_TRUE(QFile::copy(QString(TARNWICK_SOURCE_DIR "/resources/Samples/") + c.file, path(c.file)));
        w->openSourceFile(path(c.file));
        EmulatorWindow* e = start("mnuRun");
        ASSERT_NE(e, nullptr);
        // The wait comes before each key, so a program that reads several gets time to handle one
        // before the next arrives.
        for (int key : c.keys) {
            QTest::qWait(150);  // the program is reading keys by now
            QTest::keyClick(&e->screen(), Qt::Key(key));
        }
        // Either the program has stopped, or the expected message is there while it still runs.
        // The second is needed for bootsect.asm, which ends up waiting for a key and does not stop
        // by itself.
        ASSERT_TRUE(wait_until([&] { return !e->running() || e->status_text().contains(c.end); }));
        EXPECT_TRUE(e->status_text().contains(c.end)) << e->status_text().toStdString();
        QString screen;
        // Rows are joined with line breaks, so an expected text must lie within one row.
        for (int r = 0; r < kTextRows; ++r) screen += row(e, r) + "\n";
        EXPECT_TRUE(screen.contains(c.shown)) << screen.toStdString();
        // A sample that is still waiting, such as bootsect.asm, is stopped before the next one is
        // opened.
        e->stop_program();
    }
}

TEST_F(EmulatorWindowTest, ShortcutsAreUniqueInEachWindowAndAKeySharedByBothMeansTheSame)
{
    open_source("steps.asm", stepping_source);
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    // Maps each shortcut of a window to its action's caption, and reports a shortcut met twice in
    // the same window. Actions whose parent is not a widget are left out.
    auto shortcuts = [](QWidget* window) {
        std::map<QString, QString> by_key;
        for (QAction* a : window->findChildren<QAction*>()) {
            auto* owner = qobject_cast<QWidget*>(a->parent());
            if (!owner || owner->window() != window) continue;  // the main window also owns the emulator's
            for (const QKeySequence& k : a->shortcuts()) {
                // The portable form gives the same text for the same keys on each platform, so it
                // can serve as the map's key.
                const QString key = k.toString(QKeySequence::PortableText);
                EXPECT_FALSE(by_key.count(key)) << key.toStdString() << " twice";
                // The "&" that marks the menu letter is taken out, as two windows may underline
                // different letters of the same caption. text() returns a copy, so the action
                // keeps its own.
                by_key[key] = a->text().remove('&');
            }
        }
        return by_key;
    };
    const auto main_keys = shortcuts(w.get());
    const auto emulator_keys = shortcuts(e);
    // Only keys found in both windows are compared; a key used in one window alone may mean
    // anything.
    for (const auto& [key, caption] : emulator_keys)
        if (main_keys.count(key)) {
            EXPECT_EQ(main_keys.at(key), caption) << key.toStdString();
        }
}

}  // namespace
