/*
 * Starts external programs and opens URLs through the desktop; the command and terminal launchers
 * work out a program and its arguments, then leave the start and the error text to launch_program.
 */
#include "platform/launcher_qt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

LaunchResult launch_program(const QString& program, const QStringList& arguments, const QString& working_folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!working_folder.isEmpty()) process.setWorkingDirectory(working_folder);
    // A detached process lives on after the IDE closes; true says that it started, not how it
    // ended.
    if (process.startDetached()) return {true, {}};
    QString error = process.errorString();
    // An empty text or Qt's default one would tell the user nothing, so a message naming the
    // program replaces it.
    if (error.isEmpty() || error == QStringLiteral("Unknown error"))
        error = QStringLiteral("Could not start %1").arg(program);
    return {false, error};
}

LaunchResult launch_command_with_file(const QString& command, const QString& file)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty()) return {false, QStringLiteral("No command is set to start.")};
    // takeFirst needs a non-empty list, which the check above ensures; the words left over are the
    // arguments.
    const QString program = words.takeFirst();
    words << file;
    return launch_program(program, words);
}

QString find_terminal_emulator()
{
    const QString preferred = qEnvironmentVariable("TERMINAL");
    QStringList candidates;
    if (!preferred.isEmpty()) candidates << preferred;
    candidates << "x-terminal-emulator"
               << "gnome-terminal"
               << "konsole"
               << "xfce4-terminal"
               << "mate-terminal"
               << "lxterminal"
               << "xterm";
    for (const QString& name : candidates) {
        // An absolute path is taken as it stands, other names are searched on PATH. A $TERMINAL
        // that yields no executable falls through to the next candidate.
        QString found = QFileInfo(name).isAbsolute() ? name : QStandardPaths::findExecutable(name);
        if (!found.isEmpty() && QFileInfo(found).isExecutable()) return found;
    }
    return {};
}

LaunchResult launch_terminal(const QString& folder)
{
    const QString terminal = find_terminal_emulator();
    if (terminal.isEmpty()) return {false, QStringLiteral("No terminal emulator was found.")};
    return launch_program(terminal, {}, folder);
}

bool open_with_desktop(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}
