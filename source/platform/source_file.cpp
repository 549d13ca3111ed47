#include "platform/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool read_source_file(const std::string& path, std::string& bytes, std::string& error)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer; fstat then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) error = "not a regular file";
    else if (size_t(info.st_size) > kMaxSourceBytes) error = "larger than 16 MiB";
    ok = ok && S_ISREG(info.st_mode) && size_t(info.st_size) <= kMaxSourceBytes;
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
