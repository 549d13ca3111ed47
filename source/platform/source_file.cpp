#include "platform/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Why a path that is there is no source to read, in the words of the messages.
std::string refusal(const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (S_ISFIFO(info.st_mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(info.st_mode)) return "it is a socket, not a regular file";
    if (!S_ISREG(info.st_mode)) return "it is a device, not a regular file";
    if (size_t(info.st_size) > kMaxSourceBytes) return "it is larger than 16 MiB";
    return "";
}

}  // namespace

bool read_source_file(const std::string& path, std::string& bytes, std::string& error)
{
    // Looked at before it is opened (a socket cannot be, a device should not be), and again
    // after: opened non-blocking, so a FIFO swapped in meanwhile does not wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !(error = refusal(info)).empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = ::fstat(fd, &info) == 0;
    error = ok ? refusal(info) : std::strerror(errno);
    ok = ok && error.empty();
    if (ok) {
        bytes.assign(size_t(info.st_size), '\0');
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ok = false;
            }
            if (n <= 0) break;
            got += size_t(n);
        }
        bytes.resize(got);  // a file that shrank while read
    }
    ::close(fd);
    return ok;
}
