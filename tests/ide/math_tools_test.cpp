// The math tool windows driven like a user: typing into the real widgets.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ide/app_context.h"
#include "ide/frmEvaluator.h"
#include "ide/frmHexCalculator.h"
#include "ide/frm_mBox.h"
#include "platform/settings_store.h"

namespace {

// Finds a child by type and object name. A miss is reported with the name but is not fatal, so
// null still reaches the caller.
template <typename T>
T* child(QWidget& window, const char* name)
{
    T* w = window.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The order of the members matters: ctx holds a pointer to settings and window is built from ctx.
// They are destroyed in reverse, so the window goes before the settings it may write to.
struct EvaluatorWindow : ::testing::Test {
    MemorySettingsStore settings;
    AppContext ctx{{}, {}, {}, &settings, {}};
    frmEvaluator window{ctx};
    QPlainTextEdit* text = nullptr;

    void SetUp() override
    {
        // The window is shown before the text box takes the focus, as a hidden widget cannot
        // receive it.
        window.DoShowMe();
        text = child<QPlainTextEdit>(window, "txtEvaluator");
        text->setFocus();
    }

    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton); }

    // Types a line, presses Enter and waits for the evaluation the Enter key started.
    void evaluate(const QString& line)
    {
        // An empty line types nothing, so just Enter is pressed at the current caret.
        QTest::keyClicks(text, line);
        QTest::keyClick(text, Qt::Key_Return);
        auto* timer = child<QTimer>(window, "timerEvaluator");
        ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000));
    }

    // Text ends with a line break after an evaluation, so the last piece of the split is empty and
    // the result is the one before it: "0FFh+1\n256\n" splits into "0FFh+1", "256" and "", which
    // gives 256.
    QString last_result() const
    {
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
    // The dot is not a decimal point here: the digits on both sides join into 15.
    evaluate("1.5");
    EXPECT_EQ(last_result(), "15");
}

TEST_F(EvaluatorWindow, RadixAndSignOptions)
{
    auto* signedBox = child<QCheckBox>(window, "checkSigned");
    auto* byteOption = child<QRadioButton>(window, "optByte");
    // The size options are unavailable until signed results are switched on.
    EXPECT_FALSE(byteOption->isEnabled());
    click("checkSigned");
    EXPECT_TRUE(signedBox->isChecked());
    EXPECT_TRUE(byteOption->isEnabled());
    // Read as a signed word, 0FFFFh (65535) is 65535 - 65536 = -1.
    evaluate("0FFFFh");
    EXPECT_EQ(last_result(), "-1");
    click("optByte");
    evaluate("0FFh");
    EXPECT_EQ(last_result(), "-1");
    // 65535 does not fit in a byte, so byte size leaves it as it is and does not cut it down to
    // -1.
    evaluate("0FFFFh");
    EXPECT_EQ(last_result(), "65535");

    click("optBin");
    // Signed byte is still selected, so -1 prints as eight ones.
    evaluate("-1");
    EXPECT_EQ(last_result(), "11111111b");
    // 300 = 256 + 32 + 8 + 4 needs nine bits, so the output widens to sixteen digits.
    evaluate("300");
    EXPECT_EQ(last_result(), "0000000100101100b");
    click("optHex");
    // The hexadecimal result gets a leading 0, so that it starts with a digit and not a letter.
    evaluate("255");
    EXPECT_EQ(last_result(), "0FFh");
    click("optOct");
    evaluate("8");
    EXPECT_EQ(last_result(), "10o");
}

TEST_F(EvaluatorWindow, EnterMidLineEvaluatesThePartBeforeTheCaret)
{
    QTest::keyClicks(text, "2+3*4");
    // Moves the caret to just before "*4". Enter then evaluates "2+3", and the rest of the line
    // moves below the result.
    for (int i = 0; i < 2; ++i) QTest::keyClick(text, Qt::Key_Left);
    evaluate("");
    EXPECT_EQ(text->toPlainText(), "2+3\n5\n*4");
}

// With nothing to evaluate, Enter must not leave even a line break behind.
TEST_F(EvaluatorWindow, EmptyLineInsertsNothing)
{
    evaluate("");
    EXPECT_EQ(text->toPlainText(), "");
    click("cmdClear");
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST_F(EvaluatorWindow, FailuresAccumulateInTheMessageBox)
{
    // 99999999999 is larger than 4294967295, the highest 32-bit value.
    evaluate("99999999999");
    QString long_sum = "1";
    // Gives 1 + 60 * 2 = 121 characters.
    for (int i = 0; i < 60; ++i) long_sum += "+1";
    evaluate(long_sum);  // beyond the analyser's 99 characters
    // No result is written; each failed line is followed by a fresh one for the next try.
    EXPECT_EQ(text->toPlainText(), "99999999999\n" + long_sum + "\n");
    auto* box = window.findChild<frm_mBox*>("frm_mBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().count("Error: "), 2);
    // Deleting a child also removes it from its parent's list, so the window will not delete it a
    // second time.
    delete box;
}

TEST_F(EvaluatorWindow, PlacementIsSavedAndRestored)
{
    // Closing is what writes the placement to the settings.
    window.close();
    EXPECT_FALSE(settings.get("WinStates", "frmEvaluator_WIDTH", "").empty());
    settings.set("WinStates", "frmEvaluator_WIDTH", "9000");
    frmEvaluator again{ctx};
    // The stored width is in twips, 1440 to the inch: at 96 dots per inch, 9000 becomes 9000 * 96
    // / 1440 = 600 pixels. The size is restored by the constructor, as this second window is never
    // shown.
    EXPECT_EQ(again.width(), qRound(9000 * again.logicalDpiX() / 1440.0));
}

// Here too, settings must be declared before ctx and ctx before window, since each uses the one
// above it.
struct ConvertorWindow : ::testing::Test {
    MemorySettingsStore settings;
    AppContext ctx{{}, {}, {}, &settings, {}};
    frmHexCalculator window{ctx};

    void SetUp() override { window.DoShowMe(); }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QString text(const char* name) { return box(name)->text(); }

    // Clears the box with a key press and then types, so the window reacts as it would to a user.
    // Empty `keys` just clears the box.
    void type(const char* name, const QString& keys)
    {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, keys);
    }
};

TEST_F(ConvertorWindow, HexBoxUpdatesEveryOtherBox)
{
    type("txtHEX_16bit", "FFFF");
    EXPECT_EQ(text("txtDecSigned"), "-1");
    EXPECT_EQ(text("txtDecUnsigned"), "65535");
    EXPECT_EQ(text("txtOCT"), "177777");
    EXPECT_EQ(text("txtBIN"), QString(16, '1'));
    EXPECT_EQ(text("txtASCII_H"), QString(QChar(0x00A0)));  // the DOS screen's blank of code 255
    EXPECT_EQ(text("txtASCII_L"), QString(QChar(0x00A0)));

    // Byte mode swaps the hex box for a shorter one and hides the character box of the high byte.
    child<QRadioButton>(window, "opt8bit")->click();
    EXPECT_TRUE(box("txtHEX_8bit")->isVisible());
    EXPECT_FALSE(box("txtHEX_16bit")->isVisible());
    EXPECT_FALSE(box("txtASCII_H")->isVisible());
    // 80h has the top bit of a byte set: 128 unsigned, 128 - 256 = -128 signed.
    type("txtHEX_8bit", "80");
    EXPECT_EQ(text("txtDecSigned"), "-128");
    EXPECT_EQ(text("txtDecUnsigned"), "128");
    EXPECT_EQ(text("txtOCT"), "200");
    EXPECT_EQ(text("txtBIN"), "10000000");
}

TEST_F(ConvertorWindow, TypingInOtherBoxesWritesTheHexBox)
{
    type("txtDecSigned", "-1");
    EXPECT_EQ(text("txtHEX_16bit"), "FFFF");
    // The box being typed in keeps its text while the others follow.
    EXPECT_EQ(text("txtDecSigned"), "-1");
    EXPECT_EQ(text("txtDecUnsigned"), "65535");

    type("txtBIN", "1010");
    // The hex box gets no leading zeros.
    EXPECT_EQ(text("txtHEX_16bit"), "A");
    EXPECT_EQ(text("txtDecUnsigned"), "10");

    // 70000 is above 65535, the largest word, and the hex box falls back to 0.
    type("txtDecUnsigned", "70000");
    EXPECT_EQ(text("txtHEX_16bit"), "0");

    // Emptied first, so that the high byte left by earlier steps does not join the 41h of "A".
    type("txtASCII_H", "");
    type("txtASCII_L", "A");
    EXPECT_EQ(text("txtHEX_16bit"), "41");
    EXPECT_EQ(text("txtDecSigned"), "65");

    child<QRadioButton>(window, "opt8bit")->click();
    type("txtDecSigned", "-1");
    EXPECT_EQ(text("txtHEX_8bit"), "FF");
}

TEST_F(ConvertorWindow, ByteModeSwitchesToWordForLargeValues)
{
    child<QRadioButton>(window, "opt8bit")->click();
    // 3 and 30 still fit in a byte; 300 does not, and the window goes to word mode with the value
    // intact: 12Ch = 256 + 32 + 12.
    type("txtDecUnsigned", "300");
    EXPECT_TRUE(child<QRadioButton>(window, "opt16bit")->isChecked());
    EXPECT_TRUE(box("txtHEX_16bit")->isVisible());
    EXPECT_EQ(text("txtHEX_16bit"), "12C");
    EXPECT_EQ(text("txtDecUnsigned"), "300");
    EXPECT_EQ(text("txtDecSigned"), "300");
    EXPECT_EQ(text("txtBIN"), "0000000100101100");
}

// Characters that a box does not accept are dropped one by one while the rest go in: a minus sign
// in the unsigned box, 8 and 9 in the octal box, 2 in the binary box.
TEST_F(ConvertorWindow, RefusedKeys)
{
    type("txtHEX_16bit", "1G2z");
    EXPECT_EQ(text("txtHEX_16bit"), "12");
    type("txtDecUnsigned", "-5x");
    EXPECT_EQ(text("txtDecUnsigned"), "5");
    type("txtOCT", "1897");
    EXPECT_EQ(text("txtOCT"), "17");
    type("txtBIN", "1021");
    EXPECT_EQ(text("txtBIN"), "101");
    // The keys that remain still count: 101 in binary is 5.
    EXPECT_EQ(text("txtHEX_16bit"), "5");
}

}  // namespace
