/*
 * Picks the text font by asking Qt which family it really resolved, since a missing one is
 * silently substituted.
 */
#include "ide/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont fixed_font()
{
    QFont font("Fixedsys", 9);
    if (QFontInfo(font).family().compare("Fixedsys", Qt::CaseInsensitive) == 0) return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(9);
    return fallback;
}
