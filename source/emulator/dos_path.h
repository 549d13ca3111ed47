#pragma once
// DOS file names inside the one folder a program may reach.
#include <optional>
#include <string>

// The host path for a DOS name ("DATA.TXT", "C:\OUT\A.TXT", "sub/b.txt"), or nothing when
// it would leave the folder or DOS would refuse it (a control character, or one of
// "*+,:;<=>?[]|). A drive letter and a leading backslash name the folder itself; an existing
// file whose name differs only in case is found.
std::optional<std::string> confined_path(const std::string& folder, const std::string& dos_name);
