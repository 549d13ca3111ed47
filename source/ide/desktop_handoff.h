#pragma once
// What the IDE hands to the desktop (a folder, a help page, a web address) and the settings
// of the programs it starts, with a clear word when nothing takes the hand-off.
#include <QString>
#include <string>

class QWidget;
struct AppContext;

// Opens the file, folder or address with the desktop's handler; when there is none, says so
// with the path or address, so the user can open it by hand. True when it was opened.
bool open_or_explain(const AppContext& ctx, const std::string& target, QWidget* parent);
// The message of open_or_explain alone, for a hand-off its caller tried itself.
void explain_unopened(const AppContext& ctx, const std::string& target, QWidget* parent);

// The program "Run with DOS Debug" starts (setting Tools/DebugCommand, shown in Options).
std::string debug_command(const AppContext& ctx);
// An empty command restores the default.
void set_debug_command(const AppContext& ctx, const std::string& command);
// The message for a debug program that did not start: what was tried and how to change it.
QString debug_launch_failure(const AppContext& ctx, const QString& command, const QString& error);
