// The number convertor driven like a user: typing into the real widgets.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "ide/app_context.h"
#include "ide/number_convertor.h"
#include "platform/settings_store.h"

#include "widget_child.h"

namespace {

// Members are built from top to bottom: ctx stores the address of settings, and window receives
// ctx. Changing their order would hand over objects that do not exist yet.
struct ConvertorWindow : ::testing::Test {
    MemorySettingsStore settings;
    AppContext ctx{{}, {}, {}, &settings, {}};
    NumberConvertor window{ctx};

    void SetUp() override { window.DoShowMe(); }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QString text(const char* name) { return box(name)->text(); }

    // Replaces the content of a box by key presses, so that the filters and updates behind the
    // keyboard are exercised. With empty `keys` the box is left blank.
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
    // 65535 takes sixteen bits; in groups of three from the right that is five 7s and a leading 1.
    EXPECT_EQ(text("txtOCT"), "177777");
    EXPECT_EQ(text("txtBIN"), QString(16, '1'));
    EXPECT_EQ(text("txtASCII_H"), QString(QChar(0x00A0)));  // the DOS screen's blank of code 255
    EXPECT_EQ(text("txtASCII_L"), QString(QChar(0x00A0)));

    // The mode is changed before the next entry because byte mode has its own hex box, and the
    // word-sized one is hidden.
    child<QRadioButton>(window, "opt8bit")->click();
    EXPECT_TRUE(box("txtHEX_8bit")->isVisible());
    EXPECT_FALSE(box("txtHEX_16bit")->isVisible());
    EXPECT_FALSE(box("txtASCII_H")->isVisible());
    type("txtHEX_8bit", "80");
    // As a signed byte, 80h is 128 - 256 = -128.
    EXPECT_EQ(text("txtDecSigned"), "-128");
    EXPECT_EQ(text("txtDecUnsigned"), "128");
    EXPECT_EQ(text("txtOCT"), "200");
    EXPECT_EQ(text("txtBIN"), "10000000");
}

TEST_F(ConvertorWindow, TypingInOtherBoxesWritesTheHexBox)
{
    type("txtDecSigned", "-1");
    EXPECT_EQ(text("txtHEX_16bit"), "FFFF");
    EXPECT_EQ(text("txtDecSigned"), "-1");
    EXPECT_EQ(text("txtDecUnsigned"), "65535");

    // Binary 1010 is 8 + 2 = 10, written as a single hex digit.
    type("txtBIN", "1010");
    EXPECT_EQ(text("txtHEX_16bit"), "A");
    EXPECT_EQ(text("txtDecUnsigned"), "10");

    // Too large for sixteen bits (the limit is 65535), so the result is 0 and not the low bits of
    // the number.
    type("txtDecUnsigned", "70000");
    EXPECT_EQ(text("txtHEX_16bit"), "0");

    // The high character goes first; otherwise its byte would stay above the 41h that "A" gives.
    type("txtASCII_H", "");
    type("txtASCII_L", "A");
    EXPECT_EQ(text("txtHEX_16bit"), "41");
    EXPECT_EQ(text("txtDecSigned"), "65");

    child<QRadioButton>(window, "opt8bit")->click();
    // In byte mode the same -1 gives two hex digits, FF, where word mode gave FFFF.
    type("txtDecSigned", "-1");
    EXPECT_EQ(text("txtHEX_8bit"), "FF");
}

TEST_F(ConvertorWindow, ByteModeSwitchesToWordForLargeValues)
{
    child<QRadioButton>(window, "opt8bit")->click();
    // The third key takes the value from 30 to 300, past the 255 of a byte, so the window changes
    // to word mode by itself and loses no digits.
    type("txtDecUnsigned", "300");
    EXPECT_TRUE(child<QRadioButton>(window, "opt16bit")->isChecked());
    EXPECT_TRUE(box("txtHEX_16bit")->isVisible());
    EXPECT_EQ(text("txtHEX_16bit"), "12C");
    EXPECT_EQ(text("txtDecUnsigned"), "300");
    EXPECT_EQ(text("txtDecSigned"), "300");
    // Word mode pads the binary form to sixteen digits.
    EXPECT_EQ(text("txtBIN"), "0000000100101100");
}

TEST_F(ConvertorWindow, RefusedKeys)
{
    // Refused characters leave no gap: G and z vanish, and 1 and 2 end up side by side.
    type("txtHEX_16bit", "1G2z");
    EXPECT_EQ(text("txtHEX_16bit"), "12");
    type("txtDecUnsigned", "-5x");
    EXPECT_EQ(text("txtDecUnsigned"), "5");
    type("txtOCT", "1897");
    EXPECT_EQ(text("txtOCT"), "17");
    type("txtBIN", "1021");
    EXPECT_EQ(text("txtBIN"), "101");
    // The hex box follows the accepted digits: 101 in binary is 5.
    EXPECT_EQ(text("txtHEX_16bit"), "5");
}

}  // namespace
