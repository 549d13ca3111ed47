// INT 21h: folders (39h, 3Ah, 3Bh, 47h), attributes (43h), renaming (56h), a file's date and
// time (57h), free space (36h), device information (44h) and the PSP (62h). Every name is
// inside the program's folder, which DOS shows as the root of drive C:.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

#include "emulator/dos_entries.h"
#include "emulator/dos_errors.h"
#include "emulator/dos_limits.h"
#include "emulator/dos_names.h"
#include "emulator/service_call.h"

namespace {

constexpr uint16_t kCurrentFolder = 0x10;  // removing the current folder
constexpr uint16_t kInvalidDrive = 0x0F;
constexpr uint32_t kClusterBytes = 4096;

std::string name_at(ServiceCall& call, uint16_t segment, uint16_t offset)
{
    return name_from_root(call.m.dos.current_folder, asciiz_at(call.cpu, segment, offset));
}

void ok(ServiceCall& call)
{
    call.set_carry(false);
    call.finish();
}

// The folder a name leads to, as DOS spells it below the root ("SUB\DEEP"): "." and ".."
// worked out, upper case; nothing when ".." would climb above the root.
std::optional<std::string> folder_spelling(const std::string& from_root)
{
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= from_root.size(); ++i) {
        char c = i < from_root.size() ? from_root[i] : '\\';
        if (c != '\\' && c != '/') {
            part += char(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string joined;
    for (const std::string& p : parts) joined += (joined.empty() ? "" : "\\") + p;
    return joined;
}

bool drive_is_ours(uint8_t dl)
{
    return dl == 0 || dl == 3;
}

void make_folder(ServiceCall& call)
{
    FolderEntry e = call.m.dos.folder.entry(name_at(call, call.r.ds, call.r.dx));
    if (e.error) return call.error(e.error);
    struct stat info {};
    if (::fstatat(e.folder.get(), e.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return call.error(kAccessDenied);
    if (!may_create_file(call.m)) return call.error(kAccessDenied);
    if (::mkdirat(e.folder.get(), e.name.c_str(), 0777) != 0) return call.error(dos_error_for(errno));
    ok(call);
}

void remove_folder(ServiceCall& call)
{
    std::string name = name_at(call, call.r.ds, call.r.dx);
    if (folder_spelling(name) == call.m.dos.current_folder) return call.error(kCurrentFolder);
    FolderEntry e = call.m.dos.folder.entry(name);
    if (e.error) return call.error(e.error);
    struct stat info {};
    if (::fstatat(e.folder.get(), e.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return call.error(kPathNotFound);
    if (!S_ISDIR(info.st_mode)) return call.error(kPathNotFound);
    // unlinkat never follows a link; a folder that still holds entries stays.
    if (::unlinkat(e.folder.get(), e.name.c_str(), AT_REMOVEDIR) != 0) return call.error(kAccessDenied);
    ok(call);
}

void change_folder(ServiceCall& call)
{
    std::string name = name_at(call, call.r.ds, call.r.dx);
    std::optional<std::string> spelled = folder_spelling(name);
    if (!spelled) return call.error(kPathNotFound);
    OpenedFile folder = call.m.dos.folder.open_folder(*spelled);
    if (folder.error) return call.error(kPathNotFound);
    call.m.dos.current_folder = *spelled;
    ok(call);
}

void current_folder(ServiceCall& call)
{
    if (!drive_is_ours(call.dl())) return call.error(kInvalidDrive);
    const std::string& folder = call.m.dos.current_folder;
    for (size_t i = 0; i <= folder.size() && i < 64; ++i)
        call.cpu.write_byte(linear_address(call.r.ds, uint16_t(call.r.si + i)),
                            i < folder.size() ? uint8_t(folder[i]) : 0);
    call.r.ax = 0x0100;
    ok(call);
}

void attributes(ServiceCall& call)
{
    if (call.al() > 1) return call.error(kInvalidFunction);
    FolderEntry e = call.m.dos.folder.entry(name_at(call, call.r.ds, call.r.dx));
    if (e.error) return call.error(e.error);
    struct stat info {};
    if (::fstatat(e.folder.get(), e.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return call.error(kFileNotFound);
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return call.error(kAccessDenied);
    if (call.al() == 0) {
        call.r.cx = attributes_of(info);
        call.r.ax = call.r.cx;
        return ok(call);
    }
    if (S_ISDIR(info.st_mode) || (call.cl() & (kAttributeFolder | kAttributeVolume))) return call.error(kAccessDenied);
    // Read-only is the one attribute the host keeps: the owner's write permission.
    mode_t mode = call.cl() & kAttributeReadOnly ? info.st_mode & ~mode_t(0222) : info.st_mode | S_IWUSR;
    if (::fchmodat(e.folder.get(), e.name.c_str(), mode & 07777, 0) != 0) return call.error(kAccessDenied);
    ok(call);
}

void rename_entry(ServiceCall& call)
{
    std::string from = name_at(call, call.r.ds, call.r.dx), to = name_at(call, call.r.es, call.r.di);
    if (uint16_t error = call.m.dos.folder.rename(from, to)) return call.error(error);
    ok(call);
}

void file_date_time(ServiceCall& call)
{
    auto it = call.m.dos.files.find(call.r.bx);
    if (it == call.m.dos.files.end()) {
        if (call.m.dos.devices.count(call.r.bx) || call.r.bx < 5) return call.error(kInvalidFunction);
        return call.error(kInvalidHandle);
    }
    int fd = fileno(it->second.get());
    if (call.al() == 0) {
        struct stat info {};
        if (::fstat(fd, &info) != 0) return call.error(kAccessDenied);
        auto [time, date] = dos_time_and_date(info.st_mtime);
        call.r.cx = time;
        call.r.dx = date;
        return ok(call);
    }
    if (call.al() != 1) return call.error(kInvalidFunction);
    std::fflush(it->second.get());
    struct timespec times[2] = {{0, UTIME_OMIT}, {host_time_of(call.r.cx, call.r.dx), 0}};
    if (::futimens(fd, times) != 0) return call.error(kAccessDenied);
    ok(call);
}

// The disk a run may fill: 64 MiB in 4 KiB clusters, less what it has written.
void free_space(ServiceCall& call)
{
    if (!drive_is_ours(call.dl())) {
        call.r.ax = 0xFFFF;
        return call.finish();
    }
    uint64_t left = kMaxBytesWritten - std::min(kMaxBytesWritten, call.m.dos.bytes_written);
    call.r.ax = kClusterBytes / 512;
    call.r.bx = uint16_t(left / kClusterBytes);
    call.r.cx = 512;
    call.r.dx = uint16_t(kMaxBytesWritten / kClusterBytes);
    call.finish();
}

// AX=4400h: what a handle is (DX: bit 7 a device, then its kind; for a file the drive);
// AX=4401h: a device's mode, which changes nothing here.
void device_control(ServiceCall& call)
{
    if (call.al() > 1) return call.not_emulated();
    const DosState& dos = call.m.dos;
    uint16_t info = 0;
    if (call.r.bx < 3) info = 0x80D3;  // the console: standard input and output
    else if (call.r.bx == 3) info = 0x80C0;
    else if (call.r.bx == 4) info = 0xA0C0;
    else if (auto d = dos.devices.find(call.r.bx); d != dos.devices.end()) {
        static const uint16_t kInfo[] = {0x8084, 0x80D3, 0xA0C0, 0x80C0};  // NUL, CON, PRN, AUX
        info = kInfo[int(d->second)];
    } else if (dos.files.count(call.r.bx)) {
        info = 0x0002;  // a file on drive C:
    } else {
        return call.error(kInvalidHandle);
    }
    if (call.al() == 1) {
        if (!(info & 0x80) || call.dh() != 0) return call.error(kInvalidFunction);
        return ok(call);
    }
    call.r.dx = info;
    call.r.ax = info;
    ok(call);
}

}  // namespace

void dos_folder_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x36: return free_space(call);
    case 0x39: return make_folder(call);
    case 0x3A: return remove_folder(call);
    case 0x3B: return change_folder(call);
    case 0x43: return attributes(call);
    case 0x44: return device_control(call);
    case 0x47: return current_folder(call);
    case 0x56: return rename_entry(call);
    case 0x57: return file_date_time(call);
    case 0x62: call.r.bx = call.m.dos.psp; return call.finish();
    default: return call.not_emulated();
    }
}
