/*
 * Turns help page names and addresses from the settings into URLs and hands them to the desktop.
 * Opening reports success as a bool; for a help page, a missing file and a refused hand-off each
 * get their own message first.
 */
#include "ide/help.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "ide/app_context.h"
#include "ide/desktop_handoff.h"
#include "ide/status_text.h"
#include "platform/launcher_qt.h"
#include "platform/settings_store.h"
#include "settings/language_qt.h"

namespace {
std::string url_setting(const AppContext& ctx, const char* key, const char* fallback)
{
    return ctx.settings ? ctx.settings->get("URLs", key, fallback) : fallback;
}

// A target without "://" or a leading "mailto:" is taken as a file, so "C:/Help/index.html" does
// not become a URL with scheme "c". Relative paths resolve against the current directory.
QUrl url_of(const std::string& target)
{
    const QString t = path_from_core(target);
    if (t.contains("://") || t.startsWith("mailto:")) return QUrl(t, QUrl::StrictMode);
    return QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
}
}  // namespace

std::string home_page_url(const AppContext& ctx)
{
    return url_setting(ctx, "HomePage", "https://www.tarnwick.example/");
}

std::string update_page_url(const AppContext& ctx)
{
    return url_setting(ctx, "UpdatePage", "https://www.tarnwick.example/update/");
}

bool open_url(const std::string& target)
{
    if (target.empty()) return false;
    return open_with_desktop(url_of(target));
}

bool open_html_file(const AppContext& ctx, const std::string& name, QWidget* parent, const std::string& anchor)
{
    const std::string path = ctx.program_folder + "/Help/" + name;
    if (QFileInfo(path_from_core(path)).isFile()) {
        QUrl url = url_of(path);
        // The anchor is added to the finished URL; a "#" inside the path would be encoded as part
        // of the file name.
        if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
        if (open_with_desktop(url)) return true;
        explain_unopened(ctx, url.toString().toStdString(), parent);
        return false;
    }
    QMessageBox box(QMessageBox::NoIcon, sTitle,
                    cMT(ctx.translations, QStringLiteral("File not found:")) + " " + path_from_core(path),
                    QMessageBox::Ok, parent);
    box.exec();
    return false;
}

bool show_documentation(const AppContext& ctx, QWidget* parent)
{
    return open_html_file(ctx, "index.html", parent);
}
