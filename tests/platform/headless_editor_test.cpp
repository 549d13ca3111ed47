/*
 * Checks that breakpoints and the execution line of the headless editor follow changes of its
 * text. Line numbers count from 0.
 */
#include <gtest/gtest.h>

#include "platform/headless_editor.h"

TEST(HeadlessEditorBreakpoints, ToggleKeepsThemSortedAndANewTextDropsOnlyLinesThatAreGone)
{
    HeadlessEditor e("a\nb\nc\nd\n");
    for (int line : {3, 0, 2, 2, 9, -1}) e.toggle_breakpoint(line);  // 2 twice: off again; 9 and -1 refused
    EXPECT_EQ(e.breakpoint_lines(), (std::vector<int>{0, 3}));
    e.set_text("a\nb\n");
    EXPECT_EQ(e.breakpoint_lines(), (std::vector<int>{0}));
    e.clear_breakpoints();
    EXPECT_TRUE(e.breakpoint_lines().empty());
}

TEST(HeadlessEditorBreakpoints, TheExecutionLineIsShownAndClearedByANewText)
{
    HeadlessEditor e("a\nb\n");
    e.show_execution_line(1);
    EXPECT_EQ(e.execution_line(), 1);
    e.set_text("x\n");
    EXPECT_FALSE(e.execution_line());
}
