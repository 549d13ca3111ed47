#pragma once
// What the windows share for the life of the program: folders, settings and translations.
#include <string>

#include "settings/translations.h"

class SettingsStore;

struct AppContext {
    std::string program_folder;    // Help/, Samples/, Inc/, templates (read-only when installed)
    std::string writable_folder;   // holds Options/, MyBuild/, MySource/
    std::string output_directory;  // where built files go (MyBuild by default)
    SettingsStore* settings = nullptr;
    Translations translations;
};
