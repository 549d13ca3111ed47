#pragma once
// What the windows share for the life of the program: folders, settings and translations.
#include <string>

#include "settings/translations.h"

class SettingsStore;

inline constexpr const char* sTitle = "Tarnwick IDE, v1.00";

struct AppContext {
    std::string program_folder;    // Help/, Samples/, Inc/, templates (read-only when installed)
    std::string writable_folder;   // holds Options/, MyBuild/, MySource/
    std::string output_directory;  // where built files go (MyBuild by default)
    SettingsStore* settings = nullptr;
    Translations translations;
    std::string last_open_folder{};  // where the Open dialog starts
    std::string start_folder{};      // the current folder the program was started in
    std::string settings_app_name = "Tarnwick_v100";
    std::string update_lang_prefix{};  // from _lang.dat; part of the update page address

    // Only the options dialog and the option files use these.
    int iBytesToDisassemble = 100;
    bool bDisassembleAfterJmpCall = true;
    std::string custom_colors = std::string(128, '\0');

    bool program_ended = false;  // END_PROGRAM ran
};
