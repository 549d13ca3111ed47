/*
 * Checks the functions that put semicolons before lines and take them away, first on plain strings
 * and then through the menu, where they work on the editor's selection.
 */
#include <QTest>

#include "ide/main_window_comment.h"
#include "main_window_test_helpers.h"

TEST(CommentBlock, PutsASemicolonBeforeEveryPieceIncludingAnEmptyLastOne)
{
    // The text ends in a line break, so an empty fourth piece follows it and gets a semicolon too.
    EXPECT_EQ(comment_block_text("mov ax,1\nmov bx,2\nret\n"), ";mov ax,1\n;mov bx,2\n;ret\n;");
    EXPECT_EQ(comment_block_text("a\r\nb"), ";a\r\n;b");
}

TEST(UncommentBlock, RemovesAtMostOneSemicolonPerPiece)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"   ;mov ax,1", "   mov ax,1"},  // blanks before the ";" stay
        {";;twice", ";twice"},
        {"mov ax,1 ; note", "mov ax,1 ; note"},  // a ";" after an instruction is a comment, kept
        {"\t;x\n;y\r\n\nz", "\tx\ny\r\n\nz"},
    };
    for (const auto& c : cases) EXPECT_EQ(uncomment_block_text(c.in), c.out) << c.in;
}

TEST_F(MainWindowTest, CommentAndUncommentBlockWorkOnTheSelectionThroughTheMenu)
{
    w->editor().set_qtext("a\nb\nc\nd\n");
    sci()->setSelection(0, 0, 3, 0);  // three whole lines, up to the start of the fourth
    trigger("mnuCommentBlock");
    // The selection "a\nb\nc\n" ends in an empty piece, whose semicolon lands before the
    // unselected "d".
    EXPECT_EQ(text(), ";a\n;b\n;c\n;d\n");
    sci()->setSelection(0, 0, 3, 0);
    trigger("mnuUncommentBlock");
    // This selection stops before the fourth line's semicolon, so that one stays.
    EXPECT_EQ(text(), "a\nb\nc\n;d\n");
}

TEST_F(MainWindowTest, CommentBlockWithoutSelectionChangesNothing)
{
    w->editor().set_qtext("mov ax,1\n");
    trigger("mnuCommentBlock");
    EXPECT_EQ(text(), "mov ax,1\n");
}
