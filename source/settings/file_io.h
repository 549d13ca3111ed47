#pragma once
// Whole-file reads with a size limit and writes that never leave a half-written file.
#include <cstdint>
#include <optional>
#include <string>

enum class ReadStatus { ok, missing, too_large, failed };

struct FileRead {
    ReadStatus status = ReadStatus::failed;
    std::string bytes;
};

// Reads the whole file when it is at most max_bytes long.
FileRead read_file_bytes(const std::string& path, std::uintmax_t max_bytes);
// Writes to a temporary file in the same folder, then renames it over path; the old file
// stays as it was when anything fails.
bool write_file_atomically(const std::string& path, const std::string& bytes);
// Deletes the file if it exists; true when it is gone afterwards.
bool delete_file(const std::string& path);
