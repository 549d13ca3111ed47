#pragma once
// The output folder and its setting "OutputDir" of section "Dirs" ("[default]" for MyBuild).
#include <string>

class SettingsStore;

// The writable folder's "MyBuild".
std::string default_output_directory(const std::string& writable_folder);
// The stored folder, or the default one for "[default]" or no setting.
std::string stored_output_directory(const SettingsStore& store, const std::string& writable_folder);
bool output_directory_is_default(const SettingsStore& store);
// Stores the folder, or "[default]" when use_default is set.
void store_output_directory(SettingsStore& store, bool use_default, const std::string& folder);
// A folder the user may not choose: empty, or the program folder itself (any case, with or
// without a final separator).
bool is_wrong_output_directory(const std::string& folder, const std::string& program_folder);
