// The expression evaluator driven like a user: typing into the real widgets.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ide/app_context.h"
#include "ide/expression_evaluator.h"
#include "ide/message_box.h"
#include "platform/settings_store.h"

#include "widget_child.h"

namespace {

// Members are built in the order written: the store first, then the context that holds its
// address, then the window made from that context. Destruction runs in reverse, so the window goes
// before what it refers to.
struct EvaluatorWindow : ::testing::Test {
    MemorySettingsStore settings;
    AppContext ctx{{}, {}, {}, &settings, {}};
    ExpressionEvaluator window{ctx};
    QPlainTextEdit* text = nullptr;

    void SetUp() override
    {
        window.DoShowMe();
        text = child<QPlainTextEdit>(window, "txtEvaluator");
        text->setFocus();
    }

    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton); }

    // Types a line, presses Enter and waits for the evaluation the Enter key started.
    void evaluate(const QString& line)
    {
        QTest::keyClicks(text, line);
        // Enter only starts the work: the evaluation counts as finished once timerEvaluator is
        // inactive, with ten seconds as the limit. A failed ASSERT here leaves this helper, not
        // the test that called it.
        QTest::keyClick(text, Qt::Key_Return);
        auto* timer = child<QTimer>(window, "timerEvaluator");
        ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000));
    }

    QString last_result() const
    {
        // A finished evaluation leaves the caret on a fresh line, so the last piece of the split
        // is empty and the result is the one before it: "0FFh+1\n256\n" gives "0FFh+1", "256" and
        // "".
        QStringList lines = text->toPlainText().split('\n');
        return lines.size() >= 2 ? lines[lines.size() - 2] : QString();
    }
};

TEST_F(EvaluatorWindow, EnterWritesTheValueOnTheNextLine)
{
    evaluate("0FFh+1");
    EXPECT_EQ(text->toPlainText(), "0FFh+1\n256\n");
    evaluate("2*(3+4)");
    EXPECT_EQ(last_result(), "14");
    // The point does not start a fraction: the digits on both sides join into 15.
    evaluate("1.5");
    EXPECT_EQ(last_result(), "15");
}

TEST_F(EvaluatorWindow, RadixAndSignOptions)
{
    auto* signedBox = child<QCheckBox>(window, "checkSigned");
    auto* byteOption = child<QRadioButton>(window, "optByte");
    EXPECT_FALSE(byteOption->isEnabled());
    click("checkSigned");
    EXPECT_TRUE(signedBox->isChecked());
    EXPECT_TRUE(byteOption->isEnabled());
    // Without the byte option a signed value is taken as 16 bits: 65535 - 65536 = -1.
    evaluate("0FFFFh");
    EXPECT_EQ(last_result(), "-1");
    click("optByte");
    evaluate("0FFh");
    EXPECT_EQ(last_result(), "-1");
    // 0FFFFh does not fit in a byte, so even with the byte option on it is not wrapped and stays
    // 65535.
    evaluate("0FFFFh");
    EXPECT_EQ(last_result(), "65535");

    click("optBin");
    evaluate("-1");
    EXPECT_EQ(last_result(), "11111111b");
    // The width of the binary form follows the value: -1 fits in 8 digits, while 300 = 256 + 32 +
    // 8 + 4 needs 16.
    evaluate("300");
    EXPECT_EQ(last_result(), "0000000100101100b");
    click("optHex");
    evaluate("255");
    EXPECT_EQ(last_result(), "0FFh");
    click("optOct");
    evaluate("8");
    EXPECT_EQ(last_result(), "10o");
}

TEST_F(EvaluatorWindow, EnterMidLineEvaluatesThePartBeforeTheCaret)
{
    QTest::keyClicks(text, "2+3*4");
    // Two steps left from the end put the caret between "2+3" and "*4".
    for (int i = 0; i < 2; ++i) QTest::keyClick(text, Qt::Key_Left);
    evaluate("");
    EXPECT_EQ(text->toPlainText(), "2+3\n5\n*4");
}

TEST_F(EvaluatorWindow, EmptyLineInsertsNothing)
{
    evaluate("");
    EXPECT_EQ(text->toPlainText(), "");
    click("cmdClear");
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST_F(EvaluatorWindow, FailuresAccumulateInTheMessageBox)
{
    evaluate("99999999999");
    // The sum is 1 + 60 * 2 = 121 characters long.
    QString long_sum = "1";
    for (int i = 0; i < 60; ++i) long_sum += "+1";
    evaluate(long_sum);  // beyond the analyser's 99 characters
    // No result is written; each failed line is followed by a fresh one for the next try.
    EXPECT_EQ(text->toPlainText(), "99999999999\n" + long_sum + "\n");
    auto* box = window.findChild<MessageBoxDialog*>("frm_mBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().count("Error: "), 2);
    delete box;
}

TEST_F(EvaluatorWindow, PlacementIsSavedAndRestored)
{
    window.close();
    EXPECT_FALSE(settings.get("WinStates", "frmEvaluator_WIDTH", "").empty());
    // The stored width is in units of 1/1440 inch: 9000 is 6.25 inches, or 600 pixels at 96 dpi.
    // It is set after the close, which writes the same key, and before the second window is built,
    // which reads it.
    settings.set("WinStates", "frmEvaluator_WIDTH", "9000");
    ExpressionEvaluator again{ctx};
    EXPECT_EQ(again.width(), qRound(9000 * again.logicalDpiX() / 1440.0));
}

}  // namespace
