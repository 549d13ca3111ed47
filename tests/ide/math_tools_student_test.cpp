// The math tools as a student meets them: errors in the shared message box, DOS characters in
// the convertor, and both windows opening over the main window.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "emulator/cp437.h"
#include "ide/expression_evaluator.h"
#include "ide/number_convertor.h"
#include "main_window_test_helpers.h"

namespace {

// Searches all widgets of the application, since the box is shared and need not belong to the
// window under test. Returns null if no message has been shown yet.
MessageBoxDialog* message_box()
{
    for (QWidget* top : QApplication::allWidgets())
        if (auto* box = qobject_cast<MessageBoxDialog*>(top)) return box;
    return nullptr;
}

// Types a line into the evaluator and waits until its timer stops, which marks the end of the
// evaluation. ASSERT_TRUE needs a void function, and a timeout after 10 seconds leaves only this
// helper, not the calling test.
void evaluate(QWidget& window, const QString& line)
{
    auto* text = window.findChild<QPlainTextEdit*>("txtEvaluator");
    text->setFocus();
    QTest::keyClicks(text, line);
    QTest::keyClick(text, Qt::Key_Return);
    auto* timer = window.findChild<QTimer*>("timerEvaluator");
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000));
}

}  // namespace

TEST_F(MainWindowTest, EvaluatorErrorsGoToTheMessageBoxAndTheNextLineIsFresh)
{
    trigger("mnuEvaluator");
    auto* evaluator = w->findChild<ExpressionEvaluator*>();
    ASSERT_NE(evaluator, nullptr);
    auto* text = evaluator->findChild<QPlainTextEdit*>("txtEvaluator");

    evaluate(*evaluator, "10/0");
    evaluate(*evaluator, "7*6");
    // The failed line gets no result below it, just a new line, so 7*6 starts clean and its 42
    // follows.
    EXPECT_EQ(text->toPlainText(), "10/0\n7*6\n42\n");

    MessageBoxDialog* box = message_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Error: Division by zero\n");
    // 65536 * 65536 is 4294967296, one more than 32 bits can hold.
    evaluate(*evaluator, "65536*65536");
    // Earlier errors are still in the box, so the text is searched and not compared whole.
    EXPECT_TRUE(box->text().contains("Error: Overflow")) << box->text().toStdString();

    // Long messages wrap inside a box that keeps its size.
    const QSize before = box->size();
    // Forty digits overflow as well; thirty such lines add enough text to stretch a box that grew
    // with its content.
    for (int i = 0; i < 30; ++i) evaluate(*evaluator, QString(40, '9'));
    EXPECT_EQ(box->size(), before);
    auto* message = box->findChild<QPlainTextEdit*>("txtMessage");
    EXPECT_EQ(message->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    auto* ok = box->findChild<QWidget*>("cmdOK");
    EXPECT_TRUE(box->rect().contains(ok->geometry()));
}

// Checks the code page table in both directions: first chosen glyphs, then a round trip over the
// whole range.
TEST(DosCharset, CodesShowTheGlyphsOfTheDosScreen)
{
    struct Case {
        uint8_t code;
        char32_t glyph;
    } cases[] = {
        {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x41, U'A'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
        {0xB3, U'\u2502'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.code), c.glyph) << int(c.code);
        EXPECT_EQ(unicode_to_cp437(c.glyph), c.code) << int(c.code);
    }
    // Code 0 maps to the null character and is checked separately; the loop below starts at 1.
    EXPECT_EQ(cp437_to_unicode(0), U'\0');
    EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);  // the euro sign has no DOS code
    // Getting the same code back also proves that no two codes share a glyph. The counter is an
    // int because a uint8_t would wrap before it reached 256.
    for (int code = 1; code < 256; ++code) EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(uint8_t(code))), code);
}

TEST_F(MainWindowTest, ConvertorCharacterBoxesUseTheDosCharacterSet)
{
    trigger("mnuConvertor");
    auto* convertor = w->findChild<NumberConvertor*>();
    ASSERT_NE(convertor, nullptr);
    auto* hex = convertor->findChild<QLineEdit*>("txtHEX_16bit");
    auto* high = convertor->findChild<QLineEdit*>("txtASCII_H");
    auto* low = convertor->findChild<QLineEdit*>("txtASCII_L");
    // The high box shows byte DB and the low box byte 01.
    hex->setText("DB01");
    EXPECT_EQ(high->text(), QString::fromUtf8("\u2588"));
    EXPECT_EQ(low->text(), QString::fromUtf8("\u263A"));
    hex->setText("80");
    EXPECT_EQ(low->text(), QString::fromUtf8("\u00C7"));

    // Typing a DOS glyph gives its code.
    high->setText({});
    low->setFocus();
    low->selectAll();
    QTest::keyClick(low, Qt::Key_Backspace);
    low->insert(QString::fromUtf8("\u00E9"));  // typed, as an input method would
    EXPECT_EQ(hex->text(), "82");
}

TEST_F(MainWindowTest, ToolWindowsOpenCentredOverTheMainWindow)
{
    w->move(300, 200);
    for (const char* item : {"mnuEvaluator", "mnuConvertor"}) {
        trigger(item);
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses.
        QWidget* tool = item == std::string("mnuEvaluator")
                            ? static_cast<QWidget*>(w->findChild<ExpressionEvaluator*>())
                            : static_cast<QWidget*>(w->findChild<NumberConvertor*>());
        ASSERT_NE(tool, nullptr) << item;
        const QPoint centre = w->frameGeometry().center();
        const QPoint tool_centre = tool->geometry().center();
        // The distance is |dx| + |dy|, so 40 across and 20 down just passes. The slack covers the
        // window frame, which is counted for the main window but not for the tool.
        EXPECT_LE((centre - tool_centre).manhattanLength(), 60)
            << item << " at " << tool->x() << "," << tool->y() << " main " << w->x() << "," << w->y();
    }
}
