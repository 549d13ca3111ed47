// Samples and lessons open as the user's copies in MySource: the shipped files stay byte for
// byte as shipped, whichever way they are opened, also from a read-only program folder.
#include <unistd.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "ide/sample_copies.h"
#include "ide/startup.h"
#include "main_window_test_helpers.h"

namespace {

const QString kSamples = TARNWICK_SOURCE_DIR "/resources/Samples/";

// Gives each test its own small Samples tree beside the future MySource folder, so a test can
// compare the "shipped" files before and after without touching those in the source tree.
class SampleCopiesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // QFile::copy creates no folders, so the tree is made first; mkpath makes the parent
        // Samples as well.
        ASSERT_TRUE(QDir(dir.path()).mkpath("Samples/lessons"));
        ASSERT_TRUE(QFile::copy(kSamples + "hello.asm", path("Samples/hello.asm")));
        ASSERT_TRUE(QFile::copy(kSamples + "lessons/01_registers.asm", path("Samples/lessons/01_registers.asm")));
    }
    QString note() const { return w->findChild<QLabel*>("lblFileNote")->text(); }
    bool revert_enabled()
    {
        // The menu is not really opened here, so its signal is emitted by hand to let the entries
        // be brought up to date before the state is read.
        emit w->findChild<QMenu*>("mnuFile")->aboutToShow();
        return w->findChild<QAction*>("mnuRevert")->isEnabled();
    }
    // Call this before the trigger that raises the question: the modal box blocks inside that
    // trigger until the prepared answer clicks a button.
    void answer_next_question(QMessageBox::StandardButton answer)
    {
        on_next_modal([answer](QWidget* d) { qobject_cast<QMessageBox*>(d)->button(answer)->click(); });
    }
    // Appends to the present text, so edits from earlier calls stay in the file; the cleared
    // modified flag shows that the save took place.
    void edit_and_save(const QString& line)
    {
        w->editor().set_qtext(text() + line + "\n");
        trigger("mnuSave");
        ASSERT_FALSE(w->bModified);
    }
};

TEST_F(SampleCopiesTest, EveryWayOfOpeningASampleOpensTheUsersCopyAndKeepsItsEdits)
{
    const QByteArray hello = read_all(path("Samples/hello.asm"));
    const QByteArray lesson = read_all(path("Samples/lessons/01_registers.asm"));
    // The order of the routes matters. The two menus come first and make the two copies; the later
    // routes must find those copies and add to them, which the checks after the loop rely on.
    struct Route {
        const char* name;
        std::function<void()> open;
        QString file;
    } routes[] = {
        {"samples menu", [&] { trigger("mnuSample_ARR1"); }, "hello.asm"},
        {"lessons menu",
         [&] {
             auto* lessons = w->findChild<QMenu*>("mnuSampleLessons");
             // Emitted before the actions are read, as when the user opens the submenu; the folder
             // holds one lesson, so the first action is that lesson.
             emit lessons->aboutToShow();
             lessons->actions().first()->trigger();
         },
         "01_registers.asm"},
        {"open dialog", [&] { w->openSourceFile(path("Samples/hello.asm")); }, "hello.asm"},
        {"command line", [&] { w->PROCESS_CMD_Line(path("Samples/lessons/01_registers.asm").toStdString()); },
         "01_registers.asm"},
        {"dropped name with dots", [&] { w->PROCESS_CMD_Line(path("Samples/lessons/../hello.asm").toStdString()); },
         "hello.asm"},
    };
    // The route with dots passes Samples/lessons/../hello.asm, which is the same file as
    // Samples/hello.asm and must lead to the same copy.
    for (const Route& r : routes) {
        r.open();
        const QString copy = path("MySource/" + r.file);
        EXPECT_EQ(w->sOpenedFile, copy) << r.name;
        EXPECT_TRUE(note().contains(copy)) << r.name << ": " << note().toStdString();
        EXPECT_TRUE(note().contains("Revert to the original")) << r.name;
        edit_and_save(QString("; edited through the ") + r.name);
        EXPECT_TRUE(read_all(copy).contains(QByteArray("; edited through the ") + r.name)) << r.name;
    }
    // Later openings found the copy with the earlier edits in it; the originals never changed.
    EXPECT_TRUE(read_all(path("MySource/hello.asm")).contains("; edited through the samples menu"));
    EXPECT_TRUE(read_all(path("MySource/01_registers.asm")).contains("; edited through the lessons menu"));
    // The last route opened hello.asm, so the note speaks of that sample.
    EXPECT_TRUE(note().startsWith("Your own copy of the sample hello.asm")) << note().toStdString();
    EXPECT_EQ(read_all(path("Samples/hello.asm")), hello);
    EXPECT_EQ(read_all(path("Samples/lessons/01_registers.asm")), lesson);
    // No backup, temporary or renamed file may be left beside the original either.
    EXPECT_EQ(QDir(path("Samples")).entryList(QDir::Files), QStringList{"hello.asm"});
}

// Sets up one saved and one unsaved edit, so that No can be seen to keep both and Yes to drop
// both.
TEST_F(SampleCopiesTest, RevertToTheOriginalAsksThenPutsTheOriginalBack)
{
    const QByteArray hello = read_all(path("Samples/hello.asm"));
    trigger("mnuSample_ARR1");
    edit_and_save("; mine");
    w->editor().set_qtext(text() + "; not saved\n");
    ASSERT_TRUE(revert_enabled());

    answer_next_question(QMessageBox::No);
    trigger("mnuRevert");
    EXPECT_TRUE(text().contains("; not saved"));
    EXPECT_TRUE(read_all(path("MySource/hello.asm")).contains("; mine"));

    answer_next_question(QMessageBox::Yes);
    trigger("mnuRevert");
    // After Yes, file and editor hold the original bytes again, under the same name and with
    // nothing left to save.
    EXPECT_EQ(read_all(path("MySource/hello.asm")), hello);
    EXPECT_EQ(text(), QString::fromUtf8(hello));
    EXPECT_FALSE(w->bModified);
    EXPECT_EQ(w->sOpenedFile, path("MySource/hello.asm"));

    // Only a copy of a sample can be reverted.
    write_all(path("MySource/own.asm"), "NOP\n");
    // This file lies in MySource too, so the folder alone does not make a file revertible.
    w->openSourceFile(path("MySource/own.asm"));
    EXPECT_FALSE(revert_enabled());
    EXPECT_TRUE(note().isEmpty());
}

// A name taken by the user's own file moves the copy on to hello-2.asm. The second opening must
// find that copy again instead of making a third file.
TEST_F(SampleCopiesTest, AFileOfTheUserWithTheSampleNameIsNeverTaken)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("MySource"));
    write_all(path("MySource/hello.asm"), "; my own hello\n");
    trigger("mnuSample_ARR1");
    EXPECT_EQ(w->sOpenedFile, path("MySource/hello-2.asm"));
    EXPECT_EQ(read_all(path("MySource/hello.asm")), "; my own hello\n");
    edit_and_save("; edited copy");
    trigger("mnuSample_ARR1");
    EXPECT_EQ(w->sOpenedFile, path("MySource/hello-2.asm"));
    EXPECT_TRUE(text().contains("; edited copy"));

    // A file that still holds exactly the original is taken as the copy.
    QDir(path("MySource")).removeRecursively();
    // Removing the folder and this section together forgets the earlier copies, so the file placed
    // next is judged by its content alone.
    store.delete_section("SampleCopies");
    ASSERT_TRUE(QDir(dir.path()).mkpath("MySource"));
    ASSERT_TRUE(QFile::copy(path("Samples/hello.asm"), path("MySource/hello.asm")));
    trigger("mnuSample_ARR1");
    EXPECT_EQ(w->sOpenedFile, path("MySource/hello.asm"));
    EXPECT_TRUE(revert_enabled());
}

// Plays an installed program: the folder with the samples cannot be written, and the user's data
// folder takes the copies.
TEST_F(SampleCopiesTest, AReadOnlyProgramFolderCopiesIntoTheWritableDataFolder)
{
    QTemporaryDir program, data;
    ASSERT_TRUE(QDir(program.path()).mkpath("Samples"));
    ASSERT_TRUE(QFile::copy(kSamples + "hello.asm", program.filePath("Samples/hello.asm")));
    const QByteArray hello = read_all(program.filePath("Samples/hello.asm"));
    QFile::setPermissions(program.filePath("Samples/hello.asm"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const auto read_only_folder = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                  QFileDevice::ExeUser;
    QFile::setPermissions(program.filePath("Samples"), read_only_folder);
    QFile::setPermissions(program.path(), read_only_folder);
    // Sends the user data folder into a temporary one, away from the real data of whoever runs the
    // test. It must be set before user_data_folder() is asked, and it holds for the whole process,
    // so it is unset at the end.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    if (geteuid() != 0) {  // permissions do not bind the superuser
        EXPECT_EQ(choose_writable_folder(program.path().toStdString()), user_data_folder());
    }
    ctx.program_folder = program.path().toStdString();
    ctx.writable_folder = user_data_folder();

    trigger("mnuSample_ARR1");
    // The copy keeps the usual MySource layout, only under the data folder instead of the program
    // folder.
    const QString copy = data.filePath("tarnwick/MySource/hello.asm");
    EXPECT_EQ(w->sOpenedFile, copy);
    EXPECT_TRUE(QFile::permissions(copy) & QFileDevice::WriteOwner);  // not the original's read-only mode
    edit_and_save("; saved beside nothing shipped");
    EXPECT_TRUE(read_all(copy).contains("; saved beside nothing shipped"));
    EXPECT_EQ(read_all(program.filePath("Samples/hello.asm")), hello);
    // One single entry shows that no MySource or other folder was made in the program folder.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Samples"});

    // Write permission has to come back before the test ends, since QTemporaryDir cannot delete
    // entries from folders it may not write to.
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(program.path(), writable);
    QFile::setPermissions(program.filePath("Samples"), writable);
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(SampleCopiesTest, WhenNoCopyCanBeMadeTheTextOpensAsANewProgram)
{
    // A plain file with the folder's name makes creating the folder fail for the superuser too,
    // which removed permissions would not.
    write_all(path("MySource"), "a file where the folder should be");
    const QByteArray hello = read_all(path("Samples/hello.asm"));
    trigger("mnuSample_ARR1");
    // With no file name the text is not tied to the shipped sample, so a plain save has no path to
    // overwrite it by.
    EXPECT_TRUE(w->sOpenedFile.isEmpty());
    EXPECT_EQ(text(), QString::fromUtf8(hello));
    EXPECT_TRUE(note().startsWith("No copy of the sample could be made")) << note().toStdString();
    EXPECT_TRUE(note().contains(path("MySource"))) << note().toStdString();
    EXPECT_EQ(read_all(path("Samples/hello.asm")), hello);
}

}  // namespace
