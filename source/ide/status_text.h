#pragma once
// The assembler's texts are one byte per character in Windows-1252; the windows show QStrings.
#include <QString>
#include <string>

QString text_from_core(const std::string& text);
std::string text_to_core(const QString& text);
// A file path held by the assembler (the file system's own bytes).
QString path_from_core(const std::string& path);
