// A run-time error marks its source line in the editor with a mark of its own, explains itself
// on hover and in the status bar, and the mark goes when the program starts again.
#include <QDir>
#include <QStatusBar>

#include "editor_tips.h"
#include "emulator_window_test_helpers.h"

namespace {

class DebugErrorLineTest : public EmulatorWindowTest {
protected:
    std::optional<int> error_line() const { return w->editor().runtime_error_line(); }
    QString status_bar() const { return w->statusBar()->currentMessage(); }
};

TEST_F(DebugErrorLineTest, ADivisionByZeroMarksItsLineAndSaysWhichRegisterWasZero)
{
    open_source("div.asm",
                "#MAKE_COM#\r\n"
                "ORG 100h\r\n"
                "    mov ax, 5\r\n"
                "    mov bl, 0\r\n"
                "    div bl          ; line 5\r\n"
                "    int 20h\r\n");
    w->editor().toggle_breakpoint(2);
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(wait_for_stop(e).startsWith("Breakpoint"));
    e->run_program();
    const QString stopped = wait_for_stop(e);
    EXPECT_TRUE(stopped.contains("BL is 0")) << stopped.toStdString();
    ASSERT_EQ(error_line(), 4);
    EXPECT_EQ(execution_line(), -1);
    EXPECT_TRUE(status_bar().startsWith("Divide error")) << status_bar().toStdString();

    // Its own mark: neither the breakpoint's nor the current line's.
    const unsigned markers = sci()->markersAtLine(4);
    EXPECT_TRUE(markers & (1u << QsciEditor::runtime_error_marker));
    EXPECT_FALSE(markers & (1u << QsciEditor::breakpoint_marker));
    EXPECT_TRUE(sci()->markersAtLine(2) & (1u << QsciEditor::breakpoint_marker));
    EXPECT_FALSE(sci()->markersAtLine(2) & (1u << QsciEditor::runtime_error_marker));

    const QString tip = tip_at_line(sci(), 4);
    EXPECT_TRUE(tip.contains("Divide error")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("DIV BL divides AX by BL, and BL is 0")) << tip.toStdString();
    EXPECT_EQ(tip_at_line(sci(), 3), QString());

    QDir().mkpath(TARNWICK_BUILD_DIR "/screenshots");
    w->grab().save(TARNWICK_BUILD_DIR "/screenshots/debug_error_line.png");

    e->reset_program();  // a new start forgets the error
    EXPECT_FALSE(error_line());
    EXPECT_TRUE(status_bar().isEmpty());
}

TEST_F(DebugErrorLineTest, AServiceTheEmulatorLacksMarksTheIntAndNamesTheFunction)
{
    open_source("svc.asm", "#make_com#\norg 100h\nstart:  mov ah,5Bh\n        int 21h\n        ret\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    const QString stopped = wait_for_stop(e);
    EXPECT_TRUE(stopped.contains("not emulated")) << stopped.toStdString();
    EXPECT_EQ(error_line(), 3);
    EXPECT_TRUE(tip_at_line(sci(), 3).contains("AH = 5Bh")) << tip_at_line(sci(), 3).toStdString();
}

TEST_F(DebugErrorLineTest, AJumpIntoNowhereMarksTheJumpAndAUserStopMarksNothing)
{
    // RETF to 0000:0000: the mark goes to the RETF, which jumped there.
    open_source("far.asm", "#MAKE_COM#\nORG 100h\nXOR AX, AX\nPUSH AX\nPUSH AX\nRETF\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(wait_for_stop(e).contains("vector table"));
    EXPECT_EQ(error_line(), 5);
    // A program stopped by the user has no error line.
    open_source("loop.asm", "#MAKE_COM#\nORG 100h\nl: JMP l\n");
    e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(error_line());
    e->stop_program();
    EXPECT_FALSE(error_line());
}

}  // namespace
