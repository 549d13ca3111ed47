#pragma once
// Reading and writing source files, and the small rules around them: the recent-files
// list, the menu form of a long path, and the command-line argument.
#include <QString>
#include <array>
#include <optional>
#include <string>

class SettingsStore;

// How a file was stored, so that saving it again keeps both.
struct SourceFormat {
    bool utf8 = true;  // otherwise Windows-1252
    QString line_end = "\n";
};

struct LoadedSource {
    QString text;  // line ends exactly as in the file
    SourceFormat format;
};

// Nullopt with `error` set when the file cannot be read: like the command line, only a
// regular file of at most 16 MiB is read ("it is a folder", "it is larger than 16 MiB"...).
std::optional<LoadedSource> read_source_file(const QString& path, QString& error);
// True when saving the text in `format` has to switch a Windows-1252 file to UTF-8.
bool saving_changes_encoding(const QString& text, const SourceFormat& format);
// Writes beside the old file and renames over it, so a failed save leaves the old file whole.
// Text that Windows-1252 cannot hold is written as UTF-8 rather than lose characters.
bool write_source_file(const QString& path, const QString& text, const SourceFormat& format, QString& error);

// The four entries File1 (newest) .. File4; "-1" is an empty entry.
using RecentList = std::array<std::string, 4>;
RecentList read_recent(const SettingsStore& store, const std::string& section);
void write_recent(SettingsStore& store, const std::string& section, const RecentList& list);
RecentList recent_with(const RecentList& list, const std::string& path);

std::string shorten_for_menu(const std::string& text);

// The command-line argument without blanks around it and without enclosing double quotes.
std::string clean_command_line(const std::string& text);
// The file an argument names: an absolute path as it is; a relative name in the folder the
// program was started in, else in the program folder. Anything there counts, so that opening
// it can say why it is not a source.
std::optional<std::string> resolve_start_path(const std::string& text, const std::string& start_folder,
                                              const std::string& program_folder);
// From the last "." to the end, upper-cased; empty without a ".".
std::string upper_extension(const std::string& path);
bool is_source_extension(const std::string& upper_ext);
