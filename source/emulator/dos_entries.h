#pragma once
// Facts about entries of the program's folder that DOS hands out: attributes, the packed
// date and time, and the listing of a folder.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/dos_state.h"

constexpr uint8_t kAttributeReadOnly = 0x01, kAttributeHidden = 0x02, kAttributeSystem = 0x04,
                  kAttributeVolume = 0x08, kAttributeFolder = 0x10, kAttributeArchive = 0x20;

// DOS's packed time (hours << 11 | minutes << 5 | seconds / 2) and date ((year - 1980) << 9 |
// month << 5 | day) of a host time, local.
std::pair<uint16_t, uint16_t> dos_time_and_date(time_t t);
time_t host_time_of(uint16_t time, uint16_t date);
uint8_t attributes_of(const struct stat& info);
// The entries of an open folder (listing fd) with 8.3 names matching the pattern, folders
// only when asked for; sorted by name, "." and ".." first where they are listed.
std::vector<FoundEntry> matching_entries(int listing, const std::string& pattern, uint8_t attributes, bool root);
