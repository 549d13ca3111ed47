#pragma once
// The Lessons submenu of File > Samples: one item per program in Samples/lessons, in file-name
// order, captioned with the program's first comment line.
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

// The .asm files of the folder, sorted by name, as full paths.
QStringList lesson_files(const QString& folder);
// "Lesson 1 - registers and MOV" from a first line "; Lesson 1 - registers and MOV"; the
// file name when the file does not start with a comment.
QString lesson_caption(const QString& path);
// Refills the menu from the folder each time it opens; choosing an item calls open(path).
void attach_lessons_menu(QMenu* menu, const QString& folder, std::function<void(const QString&)> open);
