#pragma once
// One error entry of a compilation, kept as a record: the views that show it format it.
#include <cstdint>
#include <string>
#include <vector>

struct ErrorEntry {
    // Whether the entry names a line of the source or belongs to the file as a whole.
    enum class Kind : uint8_t { source_line, no_line };
    int32_t line = 0;  // the editor line number, counted from the editor's first line number
    std::string text;
    Kind kind = Kind::source_line;
    bool operator==(const ErrorEntry&) const = default;
};

// "(N) text", the shape of error entries in the status window and of the current-line box.
std::string numbered_entry(long n, const std::string& text);
std::string numbered_entry(const ErrorEntry& entry);
std::vector<std::string> numbered_entries(const std::vector<ErrorEntry>& entries);
