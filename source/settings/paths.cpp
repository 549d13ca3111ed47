/*
 * Splits and joins path text and wraps a few file system calls so that they report failure through
 * their result, or not at all, instead of throwing. The text helpers never touch the disk.
 */
#include "settings/paths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "text/word_walk.h"

namespace fs = std::filesystem;

bool file_exists(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload keeps exists from throwing, for example when a parent folder cannot
    // be read.
    return fs::exists(fs::path(path), ec) && !ec;
}

std::string folder_of_path(const std::string& path)
{
    auto pos = path.rfind(path_separator);
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string file_name_of_path(const std::string& path)
{
    auto pos = path.rfind(path_separator);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

int last_position_of(int start, const std::string& text, const std::string& find)
{
    if (find.empty() || start < 1) return 0;
    std::string hay = to_upper(text), needle = to_upper(find);
    auto pos = hay.rfind(needle);
    // rfind counts from 0 and the result from 1: "BC" in "abcabc" is found at 4 and gives 5, or 0
    // when start is 6.
    if (pos == std::string::npos || static_cast<int>(pos) + 1 < start) return 0;
    return static_cast<int>(pos) + 1;
}

std::string strip_extension(const std::string& name)
{
    // Expects a bare file name, since a dot in a folder name would count too. "a.b.asm" gives
    // "a.b".
    auto pos = name.rfind('.');
    return trim_blanks(pos == std::string::npos ? name : name.substr(0, pos));
}

std::string with_backslash(const std::string& path)
{
    if (path.empty() || path.back() == path_separator) return path;
    return path + path_separator;
}

void make_folder(const std::string& path)
{
    if (path.empty() || file_exists(path)) return;
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
}

bool myChDir(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    fs::current_path(fs::path(path), ec);
    return !ec;
}
