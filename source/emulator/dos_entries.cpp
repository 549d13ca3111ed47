/*
 * Translates between the host's facts about files and the form DOS programs see. matching_entries
 * brings the parts together: it filters a folder by short name, pattern and kind, then fills each
 * entry through attributes_of and dos_time_and_date. host_time_of goes the other way, from packed
 * words to a host time. No state is kept between calls.
 */
#include "emulator/dos_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "emulator/dos_names.h"

std::pair<uint16_t, uint16_t> dos_time_and_date(time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    // The year has seven bits, 0 to 127 from 1980, so years outside 1980 to 2107 are moved to the
    // nearest end.
    int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    // 13:45:30 packs to 6DAFh; an odd second is rounded down.
    uint16_t time = uint16_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    uint16_t date = uint16_t((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    return {time, date};
}

time_t host_time_of(uint16_t time, uint16_t date)
{
    std::tm local{};
    local.tm_year = (date >> 9) + 80;
    local.tm_mon = ((date >> 5) & 15) - 1;
    local.tm_mday = date & 31;
    local.tm_hour = time >> 11;
    local.tm_min = (time >> 5) & 63;
    local.tm_sec = (time & 31) * 2;
    // Lets mktime work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

uint8_t attributes_of(const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) return kAttributeFolder;
    return uint8_t(kAttributeArchive | (info.st_mode & S_IWUSR ? 0 : kAttributeReadOnly));
}

std::vector<FoundEntry> matching_entries(int listing, const std::string& pattern, uint8_t attributes, bool root)
{
    std::vector<FoundEntry> found;
    // closedir also closes the descriptor given to fdopendir, so a copy is used and the caller's
    // stays open.
    int copy = ::dup(listing);
    DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!dir) {
        if (copy >= 0) ::close(copy);
        return found;
    }
    while (const dirent* e = ::readdir(dir)) {
        std::optional<std::string> name = dos_short_name(e->d_name);
        if (!name || (root && (*name == "." || *name == "..")) || !matches_pattern(*name, pattern)) continue;
        struct stat info {};
        if (::fstatat(listing, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) continue;  // links, devices: not DOS's
        uint8_t a = attributes_of(info);
        if ((a & kAttributeFolder) && !(attributes & kAttributeFolder)) continue;
        auto [time, date] = dos_time_and_date(info.st_mtime);
        found.push_back({*name, a, time, date, S_ISREG(info.st_mode) ? uint32_t(info.st_size) : 0});
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) {
        // Plain order would put a name starting with "!" before ".".
        auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
        return std::pair(rank(a.name), a.name) < std::pair(rank(b.name), b.name);
    });
    return found;
}
