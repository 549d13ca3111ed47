/*
 * Reads and writes the output folder setting and judges whether a folder may be chosen. The store
 * holds either a marker for the default or a literal path, so a default folder follows the
 * writable folder whenever that changes.
 */
#include "settings/output_folder.h"

#include "platform/settings_store.h"
#include "settings/paths.h"
#include "text/word_walk.h"

namespace {

const char* const section = "Dirs";
const char* const key = "OutputDir";
const char* const default_marker = "[default]";

}  // namespace

std::string default_output_directory(const std::string& writable_folder)
{
    return with_backslash(writable_folder) + "MyBuild";
}

std::string stored_output_directory(const SettingsStore& store, const std::string& writable_folder)
{
    std::string value = store.get(section, key, default_marker);
    return value == default_marker || value.empty() ? default_output_directory(writable_folder) : value;
}

bool output_directory_is_default(const SettingsStore& store)
{
    return store.get(section, key, default_marker) == default_marker;
}

void store_output_directory(SettingsStore& store, bool use_default, const std::string& folder)
{
    store.set(section, key, use_default ? default_marker : folder);
}

bool is_wrong_output_directory(const std::string& folder, const std::string& program_folder)
{
    std::string p = trim_blanks(folder);
    if (p.empty()) return true;
    // Both sides get a final separator and upper case first, so "/opt/App" and "/OPT/app/" compare
    // equal.
    return to_upper(with_backslash(p)) == to_upper(with_backslash(program_folder));
}
