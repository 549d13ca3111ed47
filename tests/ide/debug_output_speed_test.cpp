// The output pane holds everything the program printed; every speed choice holds its pace
// within a tenth; at a slow speed the editor's line follows each instruction.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <set>

#include "emulator_window_test_helpers.h"
#include "ide/emulator_output_view.h"

namespace {

class OutputSpeedTest : public EmulatorWindowTest {
protected:
    QComboBox* speed_box(EmulatorWindow* e) { return e->findChild<QComboBox*>("cmbSpeed"); }
    // Picks a speed by its caption, as a user would. A failed assertion leaves only this helper,
    // so the calling test goes on at the old speed with the failure recorded.
    void choose_speed(EmulatorWindow* e, const QString& caption)
    {
        QComboBox* box = speed_box(e);
        const int index = box->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        box->setCurrentIndex(index);
    }
};

TEST_F(OutputSpeedTest, ThePrintedTextIsInTheOutputPaneToScrollAndCopy)
{
    open_source("print.asm",
                "#MAKE_COM#\r\nORG 100h\r\n"
                "    MOV DX, OFFSET hello\r\n    MOV AH, 9\r\n    INT 21h\r\n"        // DOS text
                "    MOV DL, 'x'\r\n    MOV AH, 2\r\n    INT 21h\r\n"                // DOS character
                "    MOV AX, 0E21h\r\n    INT 10h\r\n"                               // BIOS teletype '!'
                "    MOV CX, 300\r\nl:  MOV DX, OFFSET line\r\n    MOV AH, 9\r\n    INT 21h\r\n    LOOP l\r\n"
                "    MOV AX, 4C00h\r\n    INT 21h\r\n"
                "hello DB 'Hello', 13, 10, 'caf', 82h, '$'\r\n"
                "line DB 13, 10, 'more$'\r\n");
    EmulatorWindow* e = start("mnuRun");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(wait_for_stop(e), "The program ended with exit code 0.");
    auto* output = e->findChild<EmulatorOutputView*>("txtOutput");
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->isReadOnly());
    const QStringList lines = output->toPlainText().split('\n');
    // "Hello" and the "caf" line make two, and each of the 300 loop passes starts one more with
    // its CR LF, so the last index is 301.
    ASSERT_EQ(lines.size(), 302);
    EXPECT_EQ(lines[0], "Hello");
    // The first string ends without a line end, so the character from DOS and the one from the
    // BIOS follow on the same line. Byte 82h is shown as é.
    EXPECT_EQ(lines[1], QString::fromUtf8("café" "x!"));
    EXPECT_EQ(lines[301], "more");
    // More than the pane shows at once, and it follows the end.
    EXPECT_GT(output->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(output->verticalScrollBar()->value(), output->verticalScrollBar()->maximum());
    output->selectAll();
    output->copy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Hello\ncaf"));

    e->reset_program();  // a new run starts with an empty pane
    EXPECT_TRUE(output->toPlainText().isEmpty());
}

TEST(PrintedText, LineEndsAndDosCharacters)
{
    // CR LF, a lone LF and a lone CR each give one line end. The bell is dropped, the tab is kept,
    // and bytes above 7Fh become their DOS characters.
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"a\r\nb", "a\nb"}, {"a\nb", "a\nb"}, {"a\rb", "a\nb"}, {"a\r\n\r\nb", "a\n\nb"},
        {"bell\a!", "bell!"}, {"t\tt", "t\tt"}, {"\x82t\xe9", "\xc3\xa9t\xce\x98"},
    };
    for (const auto& c : cases) {
        bool after_cr = false;
        EXPECT_EQ(printed_text(c.bytes, after_cr), QString::fromUtf8(c.text)) << c.bytes;
    }
    // A CR LF cut between two slices is one line end.
    bool after_cr = false;
    // The flag tells the second call that a CR came last, so its leading LF adds nothing. The
    // first call has its own statement because the operands of + may be evaluated in either order.
    const QString first = printed_text("a\r", after_cr);
    EXPECT_EQ(first + printed_text("\nb", after_cr), "a\nb");
}

// Each choice, timed from the start of a run: the instructions counted must take the time the
// speed gives them, within a tenth.
TEST_F(OutputSpeedTest, EverySpeedChoiceHoldsItsPaceWithinATenth)
{
    // The loop never ends, so a run cannot finish before the wanted count is reached.
    open_source("spin.asm", "#MAKE_COM#\nORG 100h\nl:  INC AX\n    INC BX\n    JMP l\n");
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    const struct {
        const char* caption;
        uint64_t rate;
        double seconds;
    } cases[] = {
        {"1000000 per second", 1'000'000, 0.5}, {"4.77 MHz PC", 330'000, 0.5}, {"100000 per second", 100'000, 0.5},
        {"10000 per second", 10'000, 0.5},     {"1000 per second", 1'000, 0.5}, {"100 per second", 100, 1},
        {"10 per second", 10, 2},               {"1 per second", 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The wanted number is compared with the machine's total count, so each round has to start
        // from zero.
        e->reset_program();
        choose_speed(e, c.caption);
        // For example, 10 per second over 2 seconds is 20 instructions, which must take between
        // 1.8 and 2.2 seconds.
        const uint64_t wanted = uint64_t(c.rate * c.seconds);
        QElapsedTimer clock;
        e->run_program();
        clock.start();
        // Gives up after three times the planned time, so a stalled machine fails the checks below
        // instead of hanging the test.
        while (e->machine().instruction_count() < wanted && clock.elapsed() < c.seconds * 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        const double took = clock.nsecsElapsed() / 1e9;
        EXPECT_GE(e->machine().instruction_count(), wanted);
        EXPECT_NEAR(took, c.seconds, c.seconds / 10) << e->machine().instruction_count() << " instructions";
        e->pause_program();
    }
}

TEST_F(OutputSpeedTest, AtASlowSpeedTheEditorsLineFollowsEveryInstruction)
{
    open_source("walk.asm",
                "#MAKE_COM#\nORG 100h\n"  // lines 1-2
                "l:  MOV AX, 1\n"         // 3
                "    MOV BX, 2\n"         // 4
                "    MOV CX, 3\n"         // 5
                "    JMP l\n");           // 6
    EmulatorWindow* e = start("mnuDebug");
    ASSERT_NE(e, nullptr);
    choose_speed(e, "10 per second");
    e->run_program();
    std::vector<int> seen;  // editor lines (0-based) in the order shown
    QElapsedTimer clock;
    clock.start();
    // At 10 per second, 1.3 seconds leave room for about 13 instructions; asking for 9 lines below
    // allows for a slow start.
    while (clock.elapsed() < 1300) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const int line = execution_line();
        // Polling sees the same line many times, so only changes are kept. No instruction is lost
        // by this, since each one is on a different line from the one before it.
        if (line >= 0 && (seen.empty() || seen.back() != line)) seen.push_back(line);
    }
    e->pause_program();
    ASSERT_GE(seen.size(), 9u) << ::testing::PrintToString(seen);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] == 5 ? 2 : seen[i - 1] + 1) << i;
}

}  // namespace
