// The Lessons submenu of File > Samples lists the lesson programs and opens them.
#include <QDir>
#include <QFile>
#include <QMenu>

#include "ide/lessons_menu.h"
#include "main_window_test_helpers.h"

namespace {

const QString kLessons = TARNWICK_SOURCE_DIR "/resources/Samples/lessons";

class LessonsMenuTest : public MainWindowTest {
protected:
    // The submenu is filled when it is about to show, so the signal is sent by hand before its
    // items are read. Calling this again refreshes the list; the result is null if the window has
    // no such menu.
    QMenu* lessons_menu()
    {
        auto* menu = w->findChild<QMenu*>("mnuSampleLessons");
        if (menu) emit menu->aboutToShow();
        return menu;
    }
};

TEST_F(LessonsMenuTest, ListsEveryLessonInOrderAndOpensTheChosenOne)
{
    QDir(dir.path()).mkpath("Samples/lessons");
    const QStringList files = lesson_files(kLessons);
    // Item 8 is read by index below, so nine lessons are the minimum.
    ASSERT_GE(files.size(), 9);
    for (const QString& f : files) ASSERT_TRUE(QFile::copy(f, path("Samples/lessons/" + QFileInfo(f).fileName())));

    QMenu* menu = lessons_menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), w->findChild<QMenu*>("mnuSamples"));
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), files.size());
    EXPECT_EQ(items[0]->text(), "Lesson 1 - registers and MOV");
    EXPECT_EQ(items[8]->text(), "Lesson 9 - a boot sector");
    // The number in each caption must follow the position in the menu, which pins the order of the
    // whole list.
    for (int i = 0; i < items.size(); ++i)
        EXPECT_TRUE(items[i]->text().startsWith("Lesson " + QString::number(i + 1) + " - "));

    // The fourth item belongs to files[3], because the menu keeps the order of lesson_files.
    items[3]->trigger();
    // The lesson opens as the user's copy (sample_copies_test.cpp has the details).
    EXPECT_EQ(w->sOpenedFile, path("MySource/" + QFileInfo(files[3]).fileName()));
    QFile source(files[3]);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(text(), QString::fromUtf8(source.readAll()));

    // Opening again after a lesson is added shows it too.
    QFile::copy(files[0], path("Samples/lessons/10_extra.asm"));
    EXPECT_EQ(lessons_menu()->actions().size(), files.size() + 1);
}

TEST_F(LessonsMenuTest, AMissingFolderShowsADisabledItem)
{
    // No lessons folder was made in this test, and the menu answers with a single placeholder.
    const QList<QAction*> items = lessons_menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0]->isEnabled());
}

TEST(LessonCaption, FirstCommentLineOrTheFileName)
{
    QTemporaryDir tmp;
    // The semicolon, the blanks around the text and the CR are dropped. A first line without a
    // semicolon, or with nothing after it, gives the file name instead.
    struct Case {
        QByteArray content;
        QString caption;
    } cases[] = {
        {"; Lesson 3 - jumps\r\nNOP\r\n", "Lesson 3 - jumps"},
        {";   spaced   \n", "spaced"},
        {"NOP\n", "x.asm"},
        {";\n", "x.asm"},
        {"", "x.asm"},
    };
    for (const Case& c : cases) {
        QFile f(tmp.filePath("x.asm"));
        // Every case rewrites the same file, so the old contents must be cut off first.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(lesson_caption(tmp.filePath("x.asm")), c.caption) << c.content.toStdString();
    }
}

}  // namespace
