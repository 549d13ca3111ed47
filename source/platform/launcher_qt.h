#pragma once
// Every program the IDE starts goes through here: the program and each argument travel as a
// list, never through a shell, so a path full of blanks, quotes or `$()` stays one argument.
#include <QString>
#include <QStringList>

class QUrl;

struct LaunchResult {
    bool started = false;
    QString error;  // the system's description when the start failed
};

LaunchResult launch_program(const QString& program, const QStringList& arguments, const QString& working_folder = {});
// A command setting such as "dosbox -noconsole" split into words (no shell), the file appended
// as the last argument.
LaunchResult launch_command_with_file(const QString& command, const QString& file);
// The user's terminal emulator, opened in the folder.
LaunchResult launch_terminal(const QString& folder);
// The desktop's handler for a web address or a local file or folder.
bool open_with_desktop(const QUrl& url);
// $TERMINAL, then the usual terminal emulators found on PATH; empty when none.
QString find_terminal_emulator();
