/*
 * Finds the update page for the user's language and opens it. Start-up reads the prefix from the
 * language file into the context; update_check_url later puts it between the base address and the
 * page name.
 */
#include "ide/update_check.h"

#include <QFile>
#include <QRegularExpression>

#include "ide/app_context.h"
#include "ide/desktop_handoff.h"
#include "ide/help.h"
#include "ide/status_text.h"
#include "settings/language_qt.h"

std::string Get_UPDATE_URL_Lang_PREFIX(const std::string& lang_file_path)
{
    QFile file(path_from_core(lang_file_path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QString key = QStringLiteral("UPDATE_URL_Lang_PREFIX=");
    // Any of CR LF, CR, LF or form feed ends a line.
    static const QRegularExpression line_end(QStringLiteral("\r\n|[\r\n\f]"));
    const QString text = from_cp1252(file.readAll().toStdString());
    // The first matching line wins, even if its value is empty; "update_url_lang_prefix= de_ "
    // gives "de_".
    for (const QString& line : text.split(line_end))
        if (line.startsWith(key, Qt::CaseInsensitive)) return to_cp1252(line.mid(key.size()).trimmed());
    return {};
}

std::string update_check_url(const AppContext& ctx)
{
    return update_page_url(ctx) + ctx.update_lang_prefix + "100.html";
}

bool check_for_update(const AppContext& ctx, QWidget* parent)
{
    return open_or_explain(ctx, update_check_url(ctx), parent);
}
