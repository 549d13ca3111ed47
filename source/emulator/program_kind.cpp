/*
 * Picks the program kind from the path's extension alone, lower-cased so that GAME.EXE and
 * game.exe agree; the file's contents play no part, and other extensions give nullopt.
 */
#include "emulator/program_kind.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::optional<ProgramKind> program_kind_for(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".com") return ProgramKind::com;
    if (ext == ".exe") return ProgramKind::exe;
    if (ext == ".bin") return ProgramKind::bin;
    if (ext == ".boot") return ProgramKind::boot;
    return std::nullopt;
}
