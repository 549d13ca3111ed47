#include "emulator/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "emulator/program_folder.h"

namespace {

// What a path that is no regular file is, in the words of the message.
const char* kind_of_special(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

std::string size_text(size_t bytes)
{
    return bytes % (size_t(1) << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
}

ProgramFile failed(const std::string& error, bool missing = false)
{
    return ProgramFile{{}, error, missing};
}

ProgramFile not_regular(const std::string& path, mode_t mode)
{
    return failed(path + " is " + kind_of_special(mode) + ", not a regular file");
}

}  // namespace

ProgramFile read_program_file(const std::string& path, size_t max_bytes)
{
    // Looked at before it is opened (a socket cannot be, a device should not be), and again
    // after: opened non-blocking and without taking a terminal, whatever was swapped in
    // meanwhile is refused before anything is read.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return not_regular(path, info.st_mode);
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return failed("Cannot read " + path + ": " + std::strerror(errno), errno == ENOENT);
    if (::fstat(fd.get(), &info) != 0) return failed("Cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return not_regular(path, info.st_mode);
    if (uint64_t(info.st_size) > max_bytes)
        return failed(path + " has " + std::to_string(info.st_size) + " bytes: more than the emulator loads (" +
                      size_text(max_bytes) + " at most)");
    ProgramFile file;
    file.bytes.resize(size_t(info.st_size));  // a file that grows meanwhile is cut there
    size_t got = 0;
    while (got < file.bytes.size()) {
        ssize_t n = ::read(fd.get(), file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed("Cannot read " + path + ": " + std::strerror(errno));
        if (n == 0) break;
        got += size_t(n);
    }
    file.bytes.resize(got);
    return file;
}
