#pragma once
// What comes back at the next start, kept in the settings store beside the other options:
// the start page switch and the reopening of files ("Startup", "1" or "0", on when missing),
// the folders the Open and Save dialogs last showed ("Dirs") and the file open at the end
// ("Session"). A missing key reads as its default, so older settings files keep working.
#include <QString>

struct AppContext;

bool start_page_at_startup(const AppContext& ctx);
void set_start_page_at_startup(const AppContext& ctx, bool on);
bool reopen_files_at_startup(const AppContext& ctx);
void set_reopen_files_at_startup(const AppContext& ctx, bool on);

// Empty when none is stored.
QString last_open_folder(const AppContext& ctx);
void remember_open_folder(AppContext& ctx, const QString& folder);
QString last_save_folder(const AppContext& ctx);
void remember_save_folder(const AppContext& ctx, const QString& folder);

// The file the editor held when the program ended; empty for an unnamed text.
QString session_file(const AppContext& ctx);
void remember_session_file(const AppContext& ctx, const QString& path);
