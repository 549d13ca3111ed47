#pragma once
// File paths held by the assembler are the file system's own bytes.
#include <QString>
#include <string>

QString path_from_core(const std::string& path);
std::string path_to_core(const QString& path);
