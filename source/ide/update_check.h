#pragma once
// Help > Check for an update: the update page of this version, in the user's language.
#include <string>

class QWidget;
struct AppContext;

// The rest of the first line of the language file that starts (ignoring case) with
// "UPDATE_URL_Lang_PREFIX=", trimmed; empty without such a line or file.
std::string Get_UPDATE_URL_Lang_PREFIX(const std::string& lang_file_path);
// Update page base address + language prefix + "100.html".
std::string update_check_url(const AppContext& ctx);
// Says so, with the address, when no program opens it.
bool check_for_update(const AppContext& ctx, QWidget* parent = nullptr);
