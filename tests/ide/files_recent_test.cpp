/*
 * Checks the list of recently opened files at two levels. The plain functions that reorder the
 * list and shorten its entries are called directly with small values. The main window is then made
 * to open real files, and the menu items and the settings store must show the same order, newest
 * first.
 */
#include "ide/source_files.h"
#include "main_window_test_helpers.h"

TEST(RecentFiles, ANewPathGoesFirstAndAKnownOneMovesUp)
{
    const RecentList full = {"/a", "/b", "/c", "/d"};
    // The list keeps four entries, so a new path pushes out the last one, "/d".
    EXPECT_EQ(recent_with(full, "/e"), (RecentList{"/e", "/a", "/b", "/c"}));
    EXPECT_EQ(recent_with(full, "/C"), (RecentList{"/C", "/a", "/b", "/d"}));  // case ignored
    EXPECT_EQ(recent_with(full, "/a"), full);
    // "-1" marks an empty slot.
    EXPECT_EQ(recent_with({"-1", "-1", "-1", "-1"}, "/x"), (RecentList{"/x", "-1", "-1", "-1"}));
}

TEST(RecentFiles, LongPathsAreShortenedForTheMenu)
{
    const std::string p39(39, 'x');
    EXPECT_EQ(shorten_for_menu(p39), p39);
    // With 40 characters the path is cut: the first 17, four dots and the last 26 make 47.
    const std::string p40 = std::string(17, 'a') + std::string(23, 'b');
    const std::string s = shorten_for_menu(p40);
    EXPECT_EQ(s.size(), 47u);
    EXPECT_EQ(s, std::string(17, 'a') + "...." + std::string(3, 'a') + std::string(23, 'b'));
}

TEST_F(MainWindowTest, RecentMenuShowsTheStoredFilesNewestFirst)
{
    for (const char* name : {"one.asm", "two.asm", "three.asm"}) {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write("nop\n");
        f.close();
        w->openSourceFile(path(name));
    }
    w->openSourceFile(path("one.asm"));
    auto item = [&](const char* name) { return w->findChild<QAction*>(name); };
    EXPECT_EQ(item("mnuRecent1")->data().toString(), path("one.asm"));
    EXPECT_EQ(item("mnuRecent2")->data().toString(), path("three.asm"));
    EXPECT_EQ(item("mnuRecent3")->data().toString(), path("two.asm"));
    // Three different files were opened, so the fourth slot is still empty and its item is hidden.
    EXPECT_FALSE(item("mnuRecent4")->isVisible());

    item("mnuRecent3")->trigger();
    EXPECT_EQ(w->sOpenedFile, path("two.asm"));
    EXPECT_EQ(store.get("RecentEditor", "File1", "-1"), path("two.asm").toStdString());
}
