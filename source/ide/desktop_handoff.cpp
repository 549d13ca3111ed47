/*
 * Offers a target to the desktop and, when that fails, shows a message box with the target in it.
 * The debug command is kept in the settings store, and both of its functions also work without
 * one. Starting the debug program is left to the caller, which gets only the failure text here.
 */
#include "ide/desktop_handoff.h"

#include <QMessageBox>

#include "ide/app_context.h"
#include "ide/help.h"
#include "platform/settings_store.h"
#include "settings/language_qt.h"

namespace {
const char* const tools_section = "Tools";
const char* const debug_key = "DebugCommand";
const char* const default_debug_command = "dosbox";
}  // namespace

bool open_or_explain(const AppContext& ctx, const std::string& target, QWidget* parent)
{
    if (open_url(target)) return true;
    explain_unopened(ctx, target, parent);
    return false;
}

void explain_unopened(const AppContext& ctx, const std::string& target, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, sTitle,
                    cMT(ctx.translations, QStringLiteral("No program on this desktop opens it. Open it by hand:")) +
                        "\n" + QString::fromStdString(target),
                    QMessageBox::Ok, parent);
    box.setObjectName("msgNoHandler");
    // Lets the user select the path or address and copy it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

std::string debug_command(const AppContext& ctx)
{
    return ctx.settings ? ctx.settings->get(tools_section, debug_key, default_debug_command) : default_debug_command;
}

void set_debug_command(const AppContext& ctx, const std::string& command)
{
    // An empty command is stored as "dosbox", so debug_command does not read back an empty one.
    if (ctx.settings) ctx.settings->set(tools_section, debug_key, command.empty() ? default_debug_command : command);
}

QString debug_launch_failure(const AppContext& ctx, const QString& command, const QString& error)
{
    // Only the fixed phrases are translated; the command and error appear as given.
    const auto tr = [&](const char* english) { return cMT(ctx.translations, QString::fromLatin1(english)); };
    return tr("Could not start the debug program:") + " " + command + "\n" + error + "\n\n" +
           tr("Install it, or name another program in Options, \"Debug command\" (setting DebugCommand).");
}
