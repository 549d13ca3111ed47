// The start page: shown at the first start, from Help and at start-up while switched on; its
// buttons, the files used last and the three keys.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ide/options_dialog.h"
#include "ide/startup.h"
#include "main_window_test_helpers.h"

namespace {

// Adds a small Samples tree with two lessons, and a program of the user's own, to the main window
// fixture.
class StartPageTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("Samples/lessons"));
        const QString samples = TARNWICK_SOURCE_DIR "/resources/Samples/";
        ASSERT_TRUE(QFile::copy(samples + "hello.asm", path("Samples/hello.asm")));
        ASSERT_TRUE(QFile::copy(samples + "lessons/01_registers.asm", path("Samples/lessons/01_registers.asm")));
        ASSERT_TRUE(QFile::copy(samples + "lessons/02_arithmetic.asm", path("Samples/lessons/02_arithmetic.asm")));
        write_all(path("own.asm"), "; my own program\nNOP\n");
    }
    // Looked up at each call, because a test may replace the window; a pointer kept from before
    // would then dangle.
    QWidget* page() const { return w->findChild<QWidget*>("frmStartPage"); }
    QString label(const char* name) const { return w->findChild<QLabel*>(name)->text(); }
    void click(const char* button) { w->findChild<QPushButton*>(button)->click(); }
};

TEST_F(StartPageTest, TheFirstStartShowsItOverTheEditorWithTheKeysOfTheMenus)
{
    restore_session(ctx, *w, {});
    ASSERT_TRUE(w->start_page_shown());
    // The page covers the editor exactly, so none of it shows around the edges.
    EXPECT_EQ(page()->geometry(), sci()->geometry());
    EXPECT_EQ(label("lblKeyCompile"), "F5");
    EXPECT_EQ(label("lblKeyRun"), "Ctrl+F5");
    EXPECT_EQ(label("lblKeyDebug"), "F7");
    // Compared with the menu's own shortcut as well, so a change of the key in one place alone is
    // noticed.
    EXPECT_EQ(label("lblKeyCompile"), w->findChild<QAction*>("mnuCompile")->shortcut().toString());
    // Nothing has been opened yet, so the page says so instead of listing files.
    EXPECT_TRUE(w->findChild<QLabel*>("lblNoRecent")->isVisible());
    EXPECT_TRUE(w->findChild<QCheckBox*>("chkShowAtStartup")->isChecked());
    for (const char* button : {"cmdStartLesson1", "cmdOpenSample", "cmdNewProgram", "cmdOpenFile"})
        EXPECT_TRUE(w->findChild<QPushButton*>(button)->isVisible()) << button;
    QDir().mkpath(TARNWICK_BUILD_DIR "/screenshots");
    w->grab().save(TARNWICK_BUILD_DIR "/screenshots/start_page.png");
}

// The cases share one window and run in order. "A file used last" depends on the ones before it:
// they opened the lesson, then the hello sample, then own.asm, so newest first the second button
// is the hello copy.
TEST_F(StartPageTest, EachButtonDoesWhatItSaysAndTheEditorComesBack)
{
    const QString hello_copy = path("MySource/hello.asm");
    struct Case {
        const char* name;
        std::function<void()> act;
        QString opened;  // the file open afterwards
        bool page_stays;
    } cases[] = {
        {"Start lesson 1", [&] { click("cmdStartLesson1"); }, path("MySource/01_registers.asm"), false},
        {"Open a sample",
         [&] {
             // The sample menu stays open after the click returns. Triggering an action from code
             // does not close a menu, so it is hidden by hand before the next case.
             click("cmdOpenSample");
             auto* samples = w->findChild<QMenu*>("mnuSamples");
             ASSERT_TRUE(samples->isVisible());
             samples->findChild<QAction*>("mnuSample_ARR1")->trigger();
             samples->hide();
         },
         hello_copy, false},
        {"New program",
         [&] {
             // Prepared before the click, since the template dialog blocks inside it; the template
             // chosen must show up in the editor's text.
             on_next_modal([](QWidget* d) {
                 d->findChild<QRadioButton*>("option_template1")->setChecked(true);
                 d->findChild<QPushButton*>("cmdOK")->click();
             });
             click("cmdNewProgram");
             EXPECT_TRUE(text().contains("#MAKE_EXE#"));
         },
         QString(), false},
        {"Open a file, cancelled",
         [&] {
             // The one case in which the page stays: nothing was chosen, so the user is still at
             // the start.
             on_next_modal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
             click("cmdOpenFile");
         },
         QString(), true},
        {"Open a file",
         [&] {
             on_next_modal([&](QWidget* d) {
                 auto* dialog = qobject_cast<QFileDialog*>(d);
                 dialog->selectFile(path("own.asm"));
                 static_cast<QDialog*>(dialog)->accept();
             });
             click("cmdOpenFile");
         },
         path("own.asm"), false},
        {"a file used last", [&] { click("cmdRecent2"); }, hello_copy, false},
        {"Close", [&] { click("cmdCloseStartPage"); }, QString(), false},
        {"Escape", [&] { QTest::keyClick(page(), Qt::Key_Escape); }, QString(), false},
    };
    for (const Case& c : cases) {
        // Begins each case without an open file, so a name found afterwards comes from that case,
        // and an empty one shows that no file was opened.
        w->create_new_source(0);
        trigger("mnuStartPage");
        ASSERT_TRUE(w->start_page_shown()) << c.name;
        c.act();
        EXPECT_EQ(w->sOpenedFile, c.opened) << c.name;
        EXPECT_EQ(w->start_page_shown(), c.page_stays) << c.name;
    }
}

TEST_F(StartPageTest, TheFilesUsedLastAreListedNewestFirst)
{
    w->openSourceFile(path("own.asm"));
    trigger("mnuSample_ARR1");
    w->show_start_page();
    // The tool tip holds the full path, while the button's text begins with the bare file name.
    EXPECT_EQ(w->findChild<QPushButton*>("cmdRecent1")->toolTip(), path("MySource/hello.asm"));
    EXPECT_EQ(w->findChild<QPushButton*>("cmdRecent2")->toolTip(), path("own.asm"));
    // A button exists only for a file that was used; two files give two buttons and no empty
    // third.
    EXPECT_EQ(w->findChild<QPushButton*>("cmdRecent3"), nullptr);
    EXPECT_TRUE(w->findChild<QPushButton*>("cmdRecent1")->text().startsWith("hello.asm"));
}

TEST_F(StartPageTest, TheStartUpSwitchIsStoredWithTheOptions)
{
    restore_session(ctx, *w, {});
    auto* box = w->findChild<QCheckBox*>("chkShowAtStartup");
    // Stored as soon as the box changes, with no OK needed.
    box->setChecked(false);
    EXPECT_EQ(store.get("Startup", "ShowStartPage", ""), "0");

    // The next start leaves it away; Help still shows it, and the options dialog has the switch.
    w = std::make_unique<MainWindow>(ctx);
    restore_session(ctx, *w, {});
    EXPECT_FALSE(w->start_page_shown());
    trigger("mnuStartPage");
    EXPECT_TRUE(w->start_page_shown());
    EXPECT_FALSE(w->findChild<QCheckBox*>("chkShowAtStartup")->isChecked());
    {
        // The dialog has its own block because it uses the editor and has the window as its
        // parent; it must be gone before the window is replaced below.
        OptionsDialog options(ctx, w->editor(), w.get());
        options.show();
        auto* option = options.findChild<QCheckBox*>("chkShowStartPage");
        EXPECT_FALSE(option->isChecked());
        option->setChecked(true);
        options.findChild<QPushButton*>("cmdOk")->click();
    }
    EXPECT_EQ(store.get("Startup", "ShowStartPage", ""), "1");

    // A settings file from before the switch existed reads as on.
    store.delete_section("Startup");
    // A new window over the same context and store stands for the next start of the program.
    w = std::make_unique<MainWindow>(ctx);
    restore_session(ctx, *w, {});
    EXPECT_TRUE(w->start_page_shown());
}

TEST_F(StartPageTest, WithoutLessonsStartLesson1SaysWhereItLooked)
{
    // The sample itself stays, so only the lessons are missing.
    QDir(path("Samples/lessons")).removeRecursively();
    w->show_start_page();
    QString message;
    // Set up before the click, because the message box blocks inside it until it is closed.
    close_next_message(&message);
    click("cmdStartLesson1");
    EXPECT_TRUE(message.contains(path("Samples/lessons"))) << message.toStdString();
    // The page stays open after the message, so another choice can be made.
    EXPECT_TRUE(w->start_page_shown());
}

}  // namespace
