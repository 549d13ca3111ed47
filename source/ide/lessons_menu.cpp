/*
 * Lists a folder's lesson programs in a menu, reading each caption from the file itself and
 * handing the chosen path to a callback.
 */
#include "ide/lessons_menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

QStringList lesson_files(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList({"*.asm"}, QDir::Files, QDir::Name)) paths << dir.filePath(name);
    return paths;
}

QString lesson_caption(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // At most 200 bytes are read, so a longer first line gives a cut caption.
        const QString first = QString::fromUtf8(file.readLine(200)).trimmed();
        // A lone ";" has nothing to show and falls through to the file name.
        if (first.startsWith(';') && first.size() > 1) return first.mid(1).trimmed();
    }
    return QFileInfo(path).fileName();
}

void attach_lessons_menu(QMenu* menu, const QString& folder, std::function<void(const QString&)> open)
{
    // Filled when shown, so lessons added to the folder appear without a restart.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, folder, open] {
        menu->clear();
        for (const QString& path : lesson_files(folder))
            menu->addAction(lesson_caption(path), menu, [open, path] { open(path); });
        // Disabled, so the note cannot be chosen.
        if (menu->isEmpty()) menu->addAction(QObject::tr("(no lessons found)"))->setEnabled(false);
    });
}
