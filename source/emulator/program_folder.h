#pragma once
// The one folder a program's DOS file services reach. It is held open by a descriptor and
// every DOS name is walked one part at a time relative to it, never following a symbolic
// link (openat with O_NOFOLLOW), so neither a link that lies in the folder nor one swapped in
// between a check and the use leads outside it. Only regular files and folders are entries:
// a FIFO, socket, device or link is refused with "access denied" and never opened to read.
//
//   ProgramFolder folder("/home/me/prog");
//   OpenedFile f = folder.open_file("C:\\DATA\\IN.TXT", FileAccess::read);
//   if (f.error) return call.error(f.error);
#include <cstdint>
#include <optional>
#include <string>

#include "emulator/dos_errors.h"

// A file descriptor, closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    int release();
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

enum class FileAccess { read, write, read_write };

// A descriptor, or the DOS error code (then fd is empty).
struct OpenedFile {
    UniqueFd fd;
    uint16_t error = 0;
};

// An existing entry or one to be made: the folder that holds it (open) and its name there,
// spelled as on disk when an entry differing only in case exists.
struct FolderEntry {
    UniqueFd folder;
    std::string name;
    uint16_t error = 0;
};

class ProgramFolder {
public:
    ProgramFolder() = default;  // reaches nothing: every name is "path not found"
    explicit ProgramFolder(const std::string& path);

    bool is_open() const { return static_cast<bool>(root_); }

    // The folder holding the last part of a DOS name ("DATA.TXT", "C:\OUT\A.TXT",
    // "sub/b.txt"); a drive letter and a leading backslash name this folder. Path not found
    // for a name that would leave the folder, runs through a link, a file or a missing folder,
    // names nothing or has a part DOS refuses (a control character or one of "*+,:;<=>?[]|).
    FolderEntry entry(const std::string& dos_name) const;
    // A folder inside (or this folder for "", "\" or "C:"), open for reading its entries.
    OpenedFile open_folder(const std::string& dos_name) const;

    // An existing regular file.
    OpenedFile open_file(const std::string& dos_name, FileAccess access) const;
    // A regular file made empty or new, for reading and writing.
    OpenedFile create_file(const std::string& dos_name) const;
    // 0 or the DOS error code.
    uint16_t remove_file(const std::string& dos_name) const;
    // A file or folder to a new name (which must not exist yet), possibly in another folder.
    uint16_t rename(const std::string& from, const std::string& to) const;

private:
    UniqueFd root_;
};

// The DOS error for an errno of a call inside the folder.
uint16_t dos_error_for(int error_number);
