#pragma once
// Path and file helpers shared by every window and writer. Paths use the native separator "/".
#include <string>

constexpr char path_separator = '/';

// True when the path names an existing file or folder; any failure gives false.
bool file_exists(const std::string& path);
// The text up to and including the last separator; empty when there is none.
std::string folder_of_path(const std::string& path);
// The text after the last separator (the whole text when there is none).
std::string file_name_of_path(const std::string& path);
// Position (from 1) of the last occurrence of find in text at or after start, ignoring case;
// 0 when there is none.
int last_position_of(int start, const std::string& text, const std::string& find);
// The text before the last "." (all of it when there is none), trimmed of blanks.
std::string strip_extension(const std::string& name);
// Appends the separator unless the path is empty or already ends with one.
std::string with_backslash(const std::string& path);
// Creates the folder (and missing parents) when it does not exist; failures are ignored.
void make_folder(const std::string& path);
// Makes the folder current; false when the path is empty or the change fails.
bool myChDir(const std::string& path);
