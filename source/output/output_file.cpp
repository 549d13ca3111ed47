#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

// The open source file's name without folder and extension; "" for an unsaved source.
std::string output_base_name(const std::string& source_path)
{
    std::string name = source_path.substr(source_path.find_last_of('/') + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return trim(name);
}

// A temporary file beside the target, created so that nobody else's file is ever opened.
// It gets the permissions of any new file of the user (the umask applies).
int create_temporary(const fs::path& target, std::string& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.string() + "." + std::to_string(random()) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A replaced file keeps its permissions.
bool keep_mode_of(const std::string& path, int fd)
{
    struct stat old {};
    return ::stat(path.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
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

void report_writer_failure(AsmState& st, const WriterKind& kind, const std::string& description,
                           bool& save_without_asking)
{
    save_without_asking = false;
    st.host.output_write_failed();
    st.host.mbox(cMT(st, kind.error_prefix) + " " + description);
}

}  // namespace

std::string choose_output_path(AsmState& st, const WriterKind& kind, bool save_without_asking)
{
    const std::string& folder = st.output_directory;
    if (!folder.empty()) {
        std::error_code ignored;  // a missing folder shows up when the file is written
        fs::create_directories(folder, ignored);
    }
    std::string base = output_base_name(st.source_path);
    std::string name = base.empty() ? kind.default_name : base + "." + kind.extension;
    std::string proposed = folder.empty() ? name : (fs::path(folder) / name).string();
    if (save_without_asking) return proposed;
    return st.host.ask_save_path(proposed, kind.filter).value_or("");
}

bool write_output_file(const std::string& path, std::string_view bytes, std::string& error)
{
    std::string temp;
    int fd = create_temporary(fs::path(path), temp);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = write_all(fd, bytes) && keep_mode_of(path, fd) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = std::strerror(err);
    }
    return ok;
}

std::string_view output_image(const AsmState& st)
{
    size_t count = std::min(size_t(std::max(st.output_count, 0)), st.output_bytes.size());
    return {reinterpret_cast<const char*>(st.output_bytes.data()), count};
}

std::string begin_writer(AsmState& st, const WriterKind& kind, bool& save_without_asking)
{
    size_t size = output_image(st).size();
    if (size > kind.max_image) {
        // A refusal, not a failed write: the host is not told that writing failed.
        save_without_asking = false;
        st.host.mbox(cMT(st, kind.error_prefix) + " " + cMT(st, "The program is too large:") + " " +
                     std::to_string(size) + " " + cMT(st, "bytes, at most") + " " +
                     std::to_string(kind.max_image) + ".");
        return "";
    }
    return choose_output_path(st, kind, save_without_asking);
}

bool finish_writer(AsmState& st, const WriterKind& kind, const std::string& path,
                   std::string_view bytes, bool& save_without_asking)
{
    std::string error;
    if (!write_output_file(path, bytes, error)) {
        report_writer_failure(st, kind, error, save_without_asking);
        return false;
    }
    st.output_path = path;
    return true;
}
