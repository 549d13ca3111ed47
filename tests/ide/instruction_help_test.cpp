// F1 on the word at the caret and the mnemonic tooltip, in the real main window.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolTip>

#include "ide/instruction_help.h"
#include "main_window_test_helpers.h"
#include "url_recorder.h"

namespace {

class InstructionHelpTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const QDir help(TARNWICK_SOURCE_DIR "/resources/Help");
        QDir(dir.path()).mkpath("Help/reference");
        for (const char* page : {"index.html", "instructions.html", "registers.html", "directive_reference.html",
                                 "reference/instructions.ref"})
            ASSERT_TRUE(QFile::copy(help.filePath(page), dir.filePath(QString("Help/") + page))) << page;
        sci()->setText("#make_com#\norg 100h\nstart:  mov ax, 5\n        jnz start\n");
        // The Help menu's F1 reaches only the active window.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        sci()->setFocus();
    }
    // Puts the caret on line (0-based) and column, presses F1, and gives what was opened.
    QList<QUrl> press_f1_at(int line, int column)
    {
        UrlRecorder recorder;
        sci()->setCursorPosition(line, column);
        // The key goes where a user's key goes: to the widget that has the focus after a click.
        QTest::mouseClick(sci()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        sci()->setCursorPosition(line, column);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        QTest::keyClick(focus ? focus : sci(), Qt::Key_F1);
        return recorder.opened;
    }
    QUrl help_url(const QString& page, const QString& anchor = {})
    {
        QUrl url = QUrl::fromLocalFile(dir.filePath("Help/" + page));
        if (!anchor.isEmpty()) url.setFragment(anchor);
        return url;
    }
};

TEST_F(InstructionHelpTest, F1OnAMnemonicRegisterOrDirectiveOpensItsEntry)
{
    struct Case {
        int line, column;
        const char* page;
        const char* anchor;
    } cases[] = {
        {2, 9, "instructions.html", "MOV"},
        {2, 11, "instructions.html", "MOV"},  // the caret just after the word
        {2, 13, "registers.html", "AX"},
        {3, 9, "instructions.html", "JNZ"},
        {0, 4, "directive_reference.html", "MAKE_COM"},
        {1, 1, "directive_reference.html", "ORG"},
    };
    for (const Case& c : cases) {
        const QList<QUrl> opened = press_f1_at(c.line, c.column);
        ASSERT_EQ(opened.size(), 1) << c.anchor;
        EXPECT_EQ(opened[0], help_url(c.page, c.anchor)) << opened[0].toString().toStdString();
    }
}

TEST_F(InstructionHelpTest, F1ElsewhereAndTheHelpMenuStillOpenTheContents)
{
    for (auto [line, column] : {std::pair{2, 2}, std::pair{3, 14}, std::pair{4, 0}}) {  // a label, a blank line
        const QList<QUrl> opened = press_f1_at(line, column);
        ASSERT_EQ(opened.size(), 1) << line << "," << column;
        EXPECT_EQ(opened[0], help_url("index.html"));
    }
    UrlRecorder recorder;
    sci()->setCursorPosition(2, 9);
    trigger("mnuDocumentation");
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], help_url("index.html"));
}

TEST_F(InstructionHelpTest, RestingOnAMnemonicShowsItsSummaryAndFlags)
{
    auto* help = sci()->findChild<InstructionHelp*>();
    ASSERT_NE(help, nullptr);
    const long mov = sci()->positionFromLineIndex(2, 9);
    EXPECT_EQ(help->tooltip_at(mov), "MOV: Copies the source operand into the destination. Flags: none changed.");
    EXPECT_EQ(help->tooltip_at(sci()->positionFromLineIndex(2, 13)), "");  // a register
    EXPECT_EQ(help->tooltip_at(-1), "");                                   // not over text

    const QPoint at(sci()->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0, mov),
                    sci()->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0, mov));
    emit sci()->SCN_DWELLSTART(int(mov), at.x(), at.y());
    EXPECT_EQ(QToolTip::text().toStdString(), help->tooltip_at(mov));
    emit sci()->SCN_DWELLEND(int(mov), at.x(), at.y());
}

}  // namespace
