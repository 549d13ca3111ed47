#include "output/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

std::string failure(const std::string& path, int err)
{
    return path + ": " + std::strerror(err);
}

// The file a path names once its symbolic links are followed (also a link whose target does
// not exist yet).
fs::path resolved_target(const fs::path& path)
{
    fs::path at = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        fs::path next = fs::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

// A temporary file in the target's folder, created so that nobody else's file is ever opened.
// Its name is short, so it fits wherever the target's name fits. It gets the permissions of
// any new file of the user (the umask applies).
int create_temporary(const fs::path& target, std::string& name)
{
    std::random_device random;
    const fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / (".tarnwick-" + std::to_string(random()) + ".tmp")).string();
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// A device or FIFO takes the bytes as they come. Opening does not wait for a FIFO's reader:
// with none, the open fails.
bool write_in_place(const std::string& path, std::string_view bytes, std::string& error)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = failure(path, errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = write_all(fd, bytes);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = failure(path, err);
    return ok;
}

}  // namespace

bool stage_file(const std::string& path, std::string_view bytes, StagedFile& staged, std::string& error)
{
    staged = {resolved_target(fs::path(path)).string(), ""};
    struct stat old {};
    const bool exists = ::stat(staged.target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        error = failure(path, EISDIR);
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) return write_in_place(staged.target, bytes, error);

    int fd = create_temporary(fs::path(staged.target), staged.temporary);
    if (fd < 0) {
        error = failure(path, errno);
        staged.temporary.clear();
        return false;
    }
    // A replaced file keeps its permissions. The bytes are not flushed to the disk before the
    // rename: what is written here is built again from its source, and the sources and options
    // are saved the same way; waiting for the disk took about a millisecond of every build.
    bool ok = write_all(fd, bytes) && (!exists || ::fchmod(fd, old.st_mode & 07777) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        discard_file(staged);
        error = failure(path, err);
    }
    return ok;
}

bool commit_file(const StagedFile& staged, std::string& error)
{
    if (staged.temporary.empty()) return true;
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) == 0) return true;
    error = failure(staged.target, errno);
    discard_file(staged);
    return false;
}

void discard_file(const StagedFile& staged)
{
    if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
}

bool write_output_file(const std::string& path, std::string_view bytes, std::string& error)
{
    StagedFile staged;
    return stage_file(path, bytes, staged, error) && commit_file(staged, error);
}
