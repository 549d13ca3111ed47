#pragma once
// A compilation that only looks for errors: it asks nothing, shows nothing and writes no
// file. It runs on its own state and its own copy of the text, so it may run on any thread
// while the editor goes on changing.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/editor.h"
#include "settings/translations.h"

// What a compilation reads besides the text itself.
struct SourceCheck {
    std::string text;            // Windows-1252, as the editor gives it
    std::string source_path;     // for INCLUDE files beside the source; "" when never saved
    std::string program_folder;  // holds Inc/
    int output_type = 0;         // the main window's choice when the source names none
    int first_line_number = 1;   // of the editor, which error entries count from
    Translations translations;
};

// The error lines the Compile command would mark for this text, or nullopt when `cancelled`
// was raised before the check ended (its result would describe an older text).
std::optional<std::vector<ErrorMark>> check_source(const SourceCheck& check, const std::atomic<bool>& cancelled);
