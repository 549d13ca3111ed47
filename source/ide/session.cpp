/*
 * Reads and writes the start-up options, dialog folders and session file through the settings
 * store in the context. The public functions only choose a section and key; four helpers do the
 * access and convert paths between QString and the core's form. Without a store, reads give the
 * defaults and writes to it are skipped.
 */
#include "ide/session.h"

#include "ide/app_context.h"
#include "ide/status_text.h"
#include "platform/settings_store.h"

namespace {

const char* const startup_section = "Startup";
const char* const dirs_section = "Dirs";
const char* const session_section = "Session";

bool switch_on(const AppContext& ctx, const char* key)
{
    // Anything but "0" counts as on, so a missing key, an odd value and a missing store all leave
    // the switch on.
    return !ctx.settings || ctx.settings->get(startup_section, key, "1") != "0";
}

void set_switch(const AppContext& ctx, const char* key, bool on)
{
    if (ctx.settings) ctx.settings->set(startup_section, key, on ? "1" : "0");
}

QString stored_path(const AppContext& ctx, const char* section, const char* key)
{
    return ctx.settings ? path_from_core(ctx.settings->get(section, key, {})) : QString();
}

void store_path(const AppContext& ctx, const char* section, const char* key, const QString& path)
{
    if (ctx.settings) ctx.settings->set(section, key, path_to_core(path));
}

}  // namespace

bool start_page_at_startup(const AppContext& ctx)
{
    return switch_on(ctx, "ShowStartPage");
}

void set_start_page_at_startup(const AppContext& ctx, bool on)
{
    set_switch(ctx, "ShowStartPage", on);
}

bool reopen_files_at_startup(const AppContext& ctx)
{
    return switch_on(ctx, "ReopenFiles");
}

void set_reopen_files_at_startup(const AppContext& ctx, bool on)
{
    set_switch(ctx, "ReopenFiles", on);
}

QString last_open_folder(const AppContext& ctx)
{
    return stored_path(ctx, dirs_section, "LastOpenFolder");
}

void remember_open_folder(AppContext& ctx, const QString& folder)
{
    // The context's own field is set even without a store, which is why ctx is not const here.
    // last_open_folder reads the store, not this field.
    ctx.last_open_folder = path_to_core(folder);
    store_path(ctx, dirs_section, "LastOpenFolder", folder);
}

QString last_save_folder(const AppContext& ctx)
{
    return stored_path(ctx, dirs_section, "LastSaveFolder");
}

void remember_save_folder(const AppContext& ctx, const QString& folder)
{
    store_path(ctx, dirs_section, "LastSaveFolder", folder);
}

QString session_file(const AppContext& ctx)
{
    return stored_path(ctx, session_section, "OpenFile");
}

void remember_session_file(const AppContext& ctx, const QString& path)
{
    // Passing an empty path replaces the previous file, so an unnamed text does not bring back an
    // older one.
    store_path(ctx, session_section, "OpenFile", path);
}
