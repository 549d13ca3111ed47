// Programs start with argument lists: whatever a path holds reaches the program as one argument
// and nothing else runs.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "platform/launcher_qt.h"

namespace {

// A script that writes each argument it got, NUL-terminated, and then its working folder.
QString write_recorder(const QDir& dir, const QString& out)
{
    const QString path = dir.filePath("recorder.sh");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script writes to a .tmp file and renames it when done, so the final name appears only
    // with complete contents and wait_for can't read half of them.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.tmp'\n"
                           "pwd >> '%1.tmp'\nmv '%1.tmp' '%1'\n")
                .arg(out)
                .toUtf8());
    // Closing writes out the buffer, and Linux refuses to execute a file that is still open for
    // writing.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// The detached program finishes on its own; wait (bounded) for what it wrote.
QByteArray wait_for(const QString& path)
{
    // At most 1000 waits of 10 ms, about 10 seconds. After that the result is empty, which splits
    // into a single part and fails the callers' size checks.
    for (int i = 0; i < 1000 && !QFileInfo::exists(path); ++i) QThread::msleep(10);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Quotes, separators, substitutions, line breaks and a leading dash. If a shell interpreted one of
// the touch commands, a file named PWNED would give it away.
const QStringList kNastyNames = {
    "my build/out put.com",        "quo\"te's.com",
    "semi;colon; touch PWNED.com", "dollar $(touch PWNED) `touch PWNED`.com",
    "new\nline\ntouch PWNED.com",  "-starts-with-dash.com",
};

TEST(Launcher, EveryArgumentArrivesWholeAndNothingElseRuns)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir dir(tmp.path());
    for (const QString& name : kNastyNames) {
        SCOPED_TRACE(name.toStdString());
        const QString out = dir.filePath("args.out");
        // All rounds use the same output name. Without this, wait_for would return at once with
        // the arguments of the round before.
        QFile::remove(out);
        const QString recorder = write_recorder(dir, out);
        const QString target = dir.filePath(name);

        LaunchResult r = launch_command_with_file(recorder, target);
        ASSERT_TRUE(r.started) << r.error.toStdString();

        const QByteArray written = wait_for(out);
        // The NUL after the argument is the only separator, so a line break inside a name does not
        // split it.
        const QList<QByteArray> parts = written.split('\0');
        ASSERT_EQ(parts.size(), 2);  // one argument, then the working folder
        EXPECT_EQ(QString::fromUtf8(parts[0]), target);
        // A stray command would leave its file in the working folder of the program, so the
        // temporary folder and the current one are both checked.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("PWNED")));
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("PWNED")));
    }
}

TEST(Launcher, CommandSettingMaySupplyArgumentsBeforeTheFile)
{
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString out = dir.filePath("args.out");
    const QString recorder = write_recorder(dir, out);
    LaunchResult r = launch_command_with_file("\"" + recorder + "\" -exit \"two words\"", "a b.com");
    ASSERT_TRUE(r.started) << r.error.toStdString();
    const QList<QByteArray> parts = wait_for(out).split('\0');
    // Three arguments and the working folder: the quotes of the setting group words and are not
    // passed on, and the file comes last.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "-exit");
    EXPECT_EQ(parts[1], "two words");
    EXPECT_EQ(parts[2], "a b.com");
}

TEST(Launcher, ProgramStartsInTheGivenFolder)
{
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    dir.mkdir("out folder; $(x)");
    const QString folder = dir.filePath("out folder; $(x)");
    const QString out = dir.filePath("args.out");
    // Without arguments the recorder writes only the working folder and its newline, which
    // trimmed() removes below.
    LaunchResult r = launch_program(write_recorder(dir, out), {}, folder);
    ASSERT_TRUE(r.started) << r.error.toStdString();
    // The expected path is resolved, in case the temporary folder is reached through a symbolic
    // link.
    EXPECT_EQ(QString::fromUtf8(wait_for(out)).trimmed(), QFileInfo(folder).canonicalFilePath());
}

TEST(Launcher, FailuresComeBackWithADescription)
{
    LaunchResult missing = launch_program("/nonexistent/tarnwick-no-such-program", {"x"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.isEmpty());
    // A command of blanks holds no program to start, and this too must come back with a text.
    LaunchResult empty = launch_command_with_file("   ", "x.com");
    EXPECT_FALSE(empty.started);
    EXPECT_FALSE(empty.error.isEmpty());
}

TEST(Launcher, TerminalFromTheEnvironmentComesFirst)
{
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString recorder = write_recorder(dir, dir.filePath("args.out"));
    qputenv("TERMINAL", recorder.toUtf8());
    EXPECT_EQ(find_terminal_emulator(), recorder);
    // The environment belongs to the whole process, so the variable is removed for whatever runs
    // later.
    qunsetenv("TERMINAL");
}

}  // namespace
