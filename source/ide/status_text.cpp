/*
 * Converts file paths both ways between QString and the file system's byte encoding.
 */
#include "ide/status_text.h"

#include <QFile>

QString path_from_core(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string path_to_core(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
