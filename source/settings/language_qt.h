#pragma once
// Applies a window's block of the language file to the window's controls. Controls are found
// by objectName, ignoring case; a member of a control array is named "name(i)", or "name"
// followed by its index, or "name" with the dynamic property "index".
#include <QString>
#include <string>

class QWidget;
struct Translations;

// Translates the window (its objectName is the block's name). Always answers false, the
// signal for a load handler to go on; a control the window lacks is reported in a message box
// and ends the block.
bool Load_from_Lang_File(QWidget& window, const Translations& t);

// cMT for the windows.
QString cMT(const Translations& t, const QString& text);
// A core text (Windows-1252) as the windows show it.
QString from_cp1252(const std::string& text);
std::string to_cp1252(const QString& text);
