/*
 * Checks the editor's colouring and its text conversion on a real widget: the style given to each
 * kind of word, colours and font styles read back after being set, and text passing between
 * Windows-1252 bytes and Qt strings. Values set through the editor object are also looked up in
 * the Scintilla widget and its lexer.
 */
#include "main_window_test_helpers.h"
#include "platform/asm_lexer_qt.h"

TEST_F(MainWindowTest, TheLexerColoursEveryCategory)
{
    const QString line =
        "start: mov Ax, es:[bx+10h] ; note\n"
        "msg db 'a;b', \"c\" \n"
        "p PROC\n"
        "  mov byte  ptr [si], 0\n";
    w->editor().set_qtext(line);
    // Scintilla styles text lazily, so the whole document, from 0 to its end (-1), is styled
    // before any style is read.
    sci()->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    // nth counts from 0. The index in the string serves as a Scintilla byte position because the
    // text is plain ASCII.
    auto style_of = [&](const char* word, int nth = 0) {
        int from = -1;
        for (int i = 0; i <= nth; ++i) from = line.indexOf(word, from + 1);
        return static_cast<int>(sci()->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, from));
    };
    EXPECT_EQ(style_of("mov"), AsmLexer::Instructions);
    EXPECT_EQ(style_of("Ax"), AsmLexer::Registers);
    EXPECT_EQ(style_of("es"), AsmLexer::SegmentReg);
    EXPECT_EQ(style_of("["), AsmLexer::Operators);
    EXPECT_EQ(style_of("10h"), AsmLexer::Numbers);
    EXPECT_EQ(style_of("; note"), AsmLexer::Comments);
    EXPECT_EQ(style_of("db"), AsmLexer::Directives);
    EXPECT_EQ(style_of("'a;b'"), AsmLexer::Strings);
    // The position found is the comma's, so this checks the plain text between two strings.
    EXPECT_EQ(style_of(", \"c\""), AsmLexer::Text);
    EXPECT_EQ(style_of("\"c\""), AsmLexer::Strings);
    EXPECT_EQ(style_of("PROC"), AsmLexer::ProcMacro);
    EXPECT_EQ(style_of("ptr"), AsmLexer::Directives);  // BYTE PTR is one entry
    EXPECT_EQ(style_of("start"), AsmLexer::Text);
}

TEST_F(MainWindowTest, ColourSlotsAndFontStylesReadBackAsSet)
{
    QsciEditor& ed = w->editor();
    ed.set_colour(14, 0x123456);
    EXPECT_EQ(ed.colour(14), 0x123456);
    // A slot holds its colour with red in the low byte: 0x123456 is red 56h, green 34h, blue 12h.
    EXPECT_EQ(w->editor().widget()->lexer()->color(AsmLexer::Comments), QColor(0x56, 0x34, 0x12));
    ed.set_colour(14, -1);
    EXPECT_NE(ed.colour(14), 0x123456);
    ed.set_font_style(AsmLexer::Comments, 3);
    EXPECT_EQ(ed.font_style(AsmLexer::Comments), 3);
    EXPECT_TRUE(w->editor().widget()->lexer()->font(AsmLexer::Comments).italic());
    ed.set_font_style(AsmLexer::Comments, 9);  // out of range: unchanged
    EXPECT_EQ(ed.font_style(AsmLexer::Comments), 3);
}

TEST_F(MainWindowTest, EditorTextCrossesToTheAssemblerAsWindows1252)
{
    QsciEditor& ed = w->editor();
    ed.set_text("db '\xE9'\nnop");
    EXPECT_EQ(ed.qtext(), QString::fromUtf8("db '\xC3\xA9'\nnop"));
    EXPECT_EQ(ed.text(), "db '\xE9'\nnop");
    EXPECT_EQ(ed.line_count(), 2);
    EXPECT_TRUE(ed.select_line(1, true));
    EXPECT_EQ(ed.selected_text(), "nop");
    // Lines count from 0, so 2 is past the end. The failed call leaves "nop" selected for the
    // replacement below.
    EXPECT_FALSE(ed.select_line(2, true));
    ed.replace_selection("ret");
    EXPECT_EQ(ed.text(), "db '\xE9'\nret");
}
