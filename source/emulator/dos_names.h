#pragma once
// DOS names as programs write them: relative to the current folder, device names that are no
// files, and the 8.3 names and wildcards of the directory search.
#include <optional>
#include <string>

// The name from the program's folder (the root, "\"), for the current folder `current` (DOS
// spelling without the leading backslash, "" at the root). A drive letter is dropped.
std::string name_from_root(const std::string& current, const std::string& dos_name);

enum class DosDevice { nul, con, prn, aux };
// The device a name opens (NUL, CON, PRN, AUX, LPT1, COM1, in any folder and with any
// extension, as DOS takes them), or nothing for a file.
std::optional<DosDevice> device_named(const std::string& dos_name);

// A host file name as DOS shows it (upper case 8.3), or nothing when it is no 8.3 name.
std::optional<std::string> dos_short_name(const std::string& host_name);
// Whether an 8.3 name matches a DOS pattern ("*.TXT", "A?C.*", "DATA"), without regard to case.
bool matches_pattern(const std::string& name, const std::string& pattern);
// The folder part of a name ("SUB\*.TXT" -> "SUB\", "*.*" -> "") and the last part.
std::pair<std::string, std::string> split_folder(const std::string& dos_name);
