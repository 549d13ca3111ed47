#pragma once
// Reading "_lang.dat" and "_msg.dat", and finding a window's block in the language file.
#include <optional>
#include <string>
#include <vector>

struct LanguageLines {
    std::vector<std::string> lines;  // Windows-1252 text, line ends removed
    std::string error;               // why the file could not be read; empty on success
};

// Reads a language or message file (UTF-8 when valid, otherwise Windows-1252).
LanguageLines read_language_lines(const std::string& path);

// One control block: the control's name, its index for a member of a control array (-1 for
// none), the property value lines and the tool tip.
struct ControlText {
    std::string name;
    int index = -1;
    std::vector<std::string> values;
    std::optional<std::string> tooltip;
};

struct FormBlock {
    std::optional<std::string> caption;
    std::vector<ControlText> controls;
};

// The first block of the window in the language file; nullopt when it has none.
std::optional<FormBlock> find_form_block(const std::vector<std::string>& lines, const std::string& window_name);
