#include "emulator/program_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::release()
{
    int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace {

// Descriptors that only name a place: no read permission needed, nothing opened for real.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// DOS refuses a name with a control character or one of these; the host folder then never
// gets a file whose name a shell or a listing would mangle.
bool valid_dos_part(const std::string& part)
{
    return std::none_of(part.begin(), part.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("\"*+,:;<=>?[]|").find(c) != std::string_view::npos;
    });
}

// The parts of a DOS name below the folder ("." dropped, ".." kept), or nothing when DOS
// refuses one of them.
std::optional<std::vector<std::string>> dos_parts(const std::string& dos_name)
{
    std::string_view name = dos_name;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') name.remove_prefix(2);
    std::vector<std::string> parts;
    while (!name.empty()) {
        size_t end = std::min(name.find_first_of("\\/"), name.size());
        std::string part(name.substr(0, end));
        name.remove_prefix(std::min(end + 1, name.size()));
        if (part.empty() || part == ".") continue;
        if (!valid_dos_part(part)) return std::nullopt;
        parts.push_back(std::move(part));
    }
    return parts;
}

// The entry of the folder named like part, its own spelling when one differs only in case.
std::string spelled_as_on_disk(int folder, const std::string& part)
{
    struct stat info {};
    if (::fstatat(folder, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return part;
    int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return part;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return part;
    }
    std::string found = part;
    while (const dirent* e = ::readdir(dir))
        if (same_ignoring_case(e->d_name, part)) {
            found = e->d_name;
            break;
        }
    ::closedir(dir);
    return found;
}

bool is_folder(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// Walks the folder parts down from root; ".." goes back up the descriptors already open, so it
// never reaches above root whatever is renamed meanwhile.
OpenedFile walk(int root, const std::vector<std::string>& parts)
{
    std::vector<UniqueFd> open;
    for (const std::string& part : parts) {
        int at = open.empty() ? root : open.back().get();
        if (part == "..") {
            if (open.empty()) return {{}, kPathNotFound};
            open.pop_back();
            continue;
        }
        UniqueFd next(::openat(at, spelled_as_on_disk(at, part).c_str(), kFolderFlags));
        if (!next) return {{}, errno == EMFILE || errno == ENFILE ? kTooManyFiles : kPathNotFound};
        // With O_PATH a link may come back as itself rather than as a failure.
        if (!is_folder(next.get())) return {{}, kPathNotFound};
        open.push_back(std::move(next));
    }
    UniqueFd here(open.empty() ? ::fcntl(root, F_DUPFD_CLOEXEC, 0) : open.back().release());
    if (!here) return {{}, kTooManyFiles};
    return {std::move(here), 0};
}

enum class EntryKind { missing, file, folder, other };

EntryKind kind_of(const FolderEntry& e)
{
    struct stat info {};
    if (::fstatat(e.folder.get(), e.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::missing;
    if (S_ISREG(info.st_mode)) return EntryKind::file;
    return S_ISDIR(info.st_mode) ? EntryKind::folder : EntryKind::other;
}

// Opens the entry without following a link and without waiting (a FIFO swapped in after the
// check opens at once), then makes sure what was opened is a regular file.
OpenedFile open_regular(const FolderEntry& e, int flags)
{
    if (kind_of(e) == EntryKind::other) return {{}, kAccessDenied};
    UniqueFd fd(::openat(e.folder.get(), e.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd) return {{}, dos_error_for(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {{}, kAccessDenied};
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return {std::move(fd), 0};
}

}  // namespace

uint16_t dos_error_for(int error_number)
{
    switch (error_number) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    default: return kAccessDenied;  // a link (ELOOP), a folder, no permission, a full disk...
    }
}

ProgramFolder::ProgramFolder(const std::string& path)
    : root_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

FolderEntry ProgramFolder::entry(const std::string& dos_name) const
{
    std::optional<std::vector<std::string>> parts = dos_parts(dos_name);
    if (!root_ || !parts || parts->empty() || parts->back() == "..") return {{}, {}, kPathNotFound};
    std::string last = std::move(parts->back());
    parts->pop_back();
    OpenedFile folder = walk(root_.get(), *parts);
    if (folder.error) return {{}, {}, folder.error};
    std::string name = spelled_as_on_disk(folder.fd.get(), last);
    return {std::move(folder.fd), std::move(name), 0};
}

OpenedFile ProgramFolder::open_folder(const std::string& dos_name) const
{
    std::optional<std::vector<std::string>> parts = dos_parts(dos_name);
    if (!root_ || !parts) return {{}, kPathNotFound};
    OpenedFile place = walk(root_.get(), *parts);
    if (place.error) return place;
    UniqueFd listing(::openat(place.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing) return {{}, dos_error_for(errno)};
    return {std::move(listing), 0};
}

OpenedFile ProgramFolder::open_file(const std::string& dos_name, FileAccess access) const
{
    FolderEntry e = entry(dos_name);
    if (e.error) return {{}, e.error};
    static const int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    return open_regular(e, kFlags[int(access)]);
}

OpenedFile ProgramFolder::create_file(const std::string& dos_name) const
{
    FolderEntry e = entry(dos_name);
    if (e.error) return {{}, e.error};
    // Cut only after the check: O_TRUNC would empty whatever was opened.
    OpenedFile f = open_regular(e, O_RDWR | O_CREAT);
    if (!f.error && ::ftruncate(f.fd.get(), 0) != 0) return {{}, kAccessDenied};
    return f;
}

uint16_t ProgramFolder::remove_file(const std::string& dos_name) const
{
    FolderEntry e = entry(dos_name);
    if (e.error) return e.error;
    switch (kind_of(e)) {
    case EntryKind::missing: return kFileNotFound;
    case EntryKind::file: break;
    default: return kAccessDenied;
    }
    // unlinkat never follows a link: whatever was swapped in, only this folder's entry goes.
    return ::unlinkat(e.folder.get(), e.name.c_str(), 0) == 0 ? 0 : dos_error_for(errno);
}

uint16_t ProgramFolder::rename(const std::string& from, const std::string& to) const
{
    FolderEntry a = entry(from);
    if (a.error) return a.error;
    FolderEntry b = entry(to);
    if (b.error) return b.error;
    EntryKind kind = kind_of(a);
    if (kind == EntryKind::missing) return kFileNotFound;
    if (kind == EntryKind::other || kind_of(b) != EntryKind::missing) return kAccessDenied;
    int done = ::renameat2(a.folder.get(), a.name.c_str(), b.folder.get(), b.name.c_str(), RENAME_NOREPLACE);
    // A file system without RENAME_NOREPLACE: the target was missing a moment ago, and rename
    // only ever replaces an entry of this folder.
    if (done != 0 && errno == EINVAL) done = ::renameat(a.folder.get(), a.name.c_str(), b.folder.get(), b.name.c_str());
    return done == 0 ? 0 : dos_error_for(errno);
}
