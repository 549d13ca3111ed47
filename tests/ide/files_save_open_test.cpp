/*
 * Drives the main window through opening, editing and saving real files in the test's folder, then
 * compares the bytes on disk, the window's state and the messages shown. The state that matters is
 * the opened file name, the modified flag and the title: a successful save clears the flag, and a
 * failed one leaves everything as it was. Other tests cover what is refused on opening, the
 * question about unsaved changes and the checks on a command line argument. Where a modal dialog
 * is expected, its handler is set before the action, since the action does not return until the
 * dialog closes.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include "main_window_test_helpers.h"

TEST_F(MainWindowTest, SavingAgainKeepsLineEndsAndEncodingOfTheFile)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        // What the file must hold after a first line "; x" is added: the same bytes as before,
        // with the new line ended in the file's own way.
        QByteArray saved;
    } cases[] = {
        {"crlf_1252.asm", "db '\xE9'\r\nret\r\n", "; x\r\ndb '\xE9'\r\nret\r\n"},
        {"lf_utf8.asm", "db '\xC3\xA9'\nret\n", "; x\ndb '\xC3\xA9'\nret\n"},
        {"cr.asm", "db '\xE9'\rret\r", "; x\rdb '\xE9'\rret\r"},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        write_all(file, c.bytes);
        w->openSourceFile(file);
        EXPECT_EQ(w->sOpenedFile, file);
        EXPECT_FALSE(w->bModified);
        EXPECT_EQ(w->windowTitle(), file + " - Tarnwick IDE, v1.00");
        EXPECT_EQ(w->editor().text().substr(0, 5), "db '\xE9") << c.name;  // the core sees Windows-1252

        // The new line is made first, which pushes the old text down; the caret then goes back to
        // the top to fill the empty line. In the other order the line end would land in front of
        // "; x".
        sci()->setCursorPosition(0, 0);
        sci()->SendScintilla(QsciScintilla::SCI_NEWLINE);  // typed Enter uses the file's line end
        sci()->setCursorPosition(0, 0);
        sci()->insert("; x");
        EXPECT_TRUE(w->bModified);
        ASSERT_TRUE(w->save_source_file(w->sOpenedFile));
        EXPECT_EQ(read_all(file), c.saved) << c.name;
        EXPECT_FALSE(w->bModified);
    }
    // Saving goes through a temporary file renamed over the old one: nothing else is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(MainWindowTest, TextWindows1252CannotHoldIsSavedAsUtf8InsteadOfLost)
{
    const QString file = path("old.asm");
    write_all(file, "db '\xE9'\n");
    w->openSourceFile(file);
    // The arrow and the omega have no Windows-1252 form, so the whole file is saved as UTF-8 and
    // the old E9 becomes C3 A9.
    sci()->append(QString::fromUtf8("; \xE2\x86\x92 \xCE\xA9\n"));
    ASSERT_TRUE(w->save_source_file(file));
    EXPECT_EQ(read_all(file), "db '\xC3\xA9'\n; \xE2\x86\x92 \xCE\xA9\n");
}

TEST_F(MainWindowTest, AFailedSaveReportsAndKeepsTheState)
{
    w->editor().set_qtext("nop\n");
    w->bModified = true;
    // The folders do not exist, so the file cannot be created there. The text still counts as
    // modified and the window does not take on the new name.
    EXPECT_FALSE(w->save_source_file(path("no/such/folder/x.asm")));
    const QString message = take_mbox();
    EXPECT_TRUE(message.startsWith("Error saving: \n")) << message.toStdString();
    EXPECT_TRUE(w->bModified);
    EXPECT_TRUE(w->sOpenedFile.isEmpty());
}

TEST_F(MainWindowTest, AFileThatFailsToLoadResetsTheWindowButEntersTheRecentList)
{
    w->openSourceFile(path("missing.asm"));
    const QString message = take_mbox();
    EXPECT_TRUE(message.startsWith("Error on loading: '" + path("missing.asm") + "' - ")) << message.toStdString();
    EXPECT_TRUE(w->sOpenedFile.isEmpty());
    EXPECT_EQ(w->windowTitle(), "Tarnwick IDE, v1.00");
    EXPECT_EQ(store.get("RecentEditor", "File1", "-1"), path("missing.asm").toStdString());
}

// What is no source (a folder, a FIFO, a device, a file over 16 MiB) is refused before it is
// read, by the open command and from the command line alike, with the reason.
TEST_F(MainWindowTest, WhatIsNoSourceIsRefusedWithTheReason)
{
    QDir(dir.path()).mkdir("folder.asm");
    // Opening a FIFO for reading waits for a writer, and there is none here: the kind has to be
    // found out before the open, or the test would hang.
    ASSERT_EQ(::mkfifo(path("fifo.asm").toLocal8Bit().constData(), 0600), 0);
    // The link leads to a device whose data never ends, so it is the target of the link that has
    // to be judged, not the link.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.asm")));
    QFile big(path("big.asm"));
    // The resize sets the length to 200 MiB without writing any data.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(qint64(200) << 20));  // sparse
    big.close();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder.asm", "it is a folder"},
        {"fifo.asm", "it is a FIFO, not a regular file"},
        {"zero.asm", "it is a device, not a regular file"},
        {"big.asm", "it is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        // Both ways of opening give the full path in the message, even when only the bare name was
        // passed.
        const QString expected = "Error on loading: '" + path(c.name) + "' - " + c.reason + "\n";
        w->openSourceFile(path(c.name));
        EXPECT_EQ(take_mbox().toStdString(), expected.toStdString());
        w->PROCESS_CMD_Line(c.name);  // a bare name, found in the program folder
        EXPECT_EQ(take_mbox().toStdString(), expected.toStdString());
        EXPECT_TRUE(w->sOpenedFile.isEmpty()) << c.name;
        EXPECT_TRUE(w->editor().text().empty()) << c.name;
    }
}

TEST_F(MainWindowTest, UnsavedChangesAskFirstAndCancelKeepsTheText)
{
    w->editor().set_qtext("mine\n");
    w->bModified = true;
    QString question;
    on_next_modal([&](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        question = box->windowTitle() + "|" + box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    trigger("mnuNewBIN");
    // No file is open, so the name in the question is empty, which leaves the two spaces before
    // the question mark.
    EXPECT_EQ(question, "Save changes?|Save changes to file  ?");
    EXPECT_EQ(text(), "mine\n");

    // Yes, then cancelling the Save dialog, keeps the text as well.
    on_next_modal([](QWidget* d) {
        qobject_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click();
        // The Save dialog appears only after the question has closed, so its handler is set from
        // inside the handler of the question.
        on_next_modal([](QWidget* save) { static_cast<QDialog*>(save)->reject(); });
    });
    trigger("mnuNewBIN");
    EXPECT_EQ(text(), "mine\n");
}

TEST_F(MainWindowTest, CommandLineArgumentsAreCheckedBeforeOpening)
{
    write_all(path("prog.asm"), "nop\n");
    write_all(path("notes.exe"), "x");
    // The blanks and the quotes around the argument are removed before the name is looked up.
    w->PROCESS_CMD_Line("  \"prog.asm\"  ");  // bare name: looked for in the program folder
    EXPECT_EQ(w->sOpenedFile, path("prog.asm"));

    QString message;
    close_next_message(&message);
    w->PROCESS_CMD_Line(path("notes.exe").toStdString());
    EXPECT_EQ(message, "Unknown extension: .EXE");

    close_next_message(&message);
    w->PROCESS_CMD_Line("nothing.asm");
    EXPECT_EQ(message, "File: nothing.asm\r\nNot found!");
    // Neither refused argument touched the file that was already open.
    EXPECT_EQ(w->sOpenedFile, path("prog.asm"));
}
