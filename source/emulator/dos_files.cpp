// INT 21h AH=3Ch..42h: files by handle, all inside the program's folder. Handles 0..4 are the
// standard devices; 1 and 2 print, 0 reads a line from the keyboard.
#include <cstdio>
#include <vector>

#include <unistd.h>

#include "emulator/dos_errors.h"
#include "emulator/dos_limits.h"
#include "emulator/dos_names.h"
#include "emulator/program_folder.h"
#include "emulator/service_call.h"
#include "emulator/speaker.h"
#include "emulator/video_text.h"

namespace {

constexpr uint16_t kFirstFileHandle = 5;
constexpr uint16_t kLastFileHandle = 19;  // 20 handles a program, as DOS gives by default

std::string name_at_ds_dx(ServiceCall& call)
{
    return name_from_root(call.m.dos.current_folder, asciiz_at(call.cpu, call.r.ds, call.r.dx));
}

std::optional<uint16_t> free_handle(const DosState& dos)
{
    for (uint16_t h = kFirstFileHandle; h <= kLastFileHandle; ++h)
        if (!dos.files.count(h) && !dos.devices.count(h)) return h;
    return std::nullopt;
}

// The device behind a handle: the standard ones (0-2 the console, 3 AUX, 4 PRN) or one opened
// by name.
std::optional<DosDevice> device_of(const DosState& dos, uint16_t handle)
{
    static const DosDevice kStandard[] = {DosDevice::con, DosDevice::con, DosDevice::con, DosDevice::aux,
                                          DosDevice::prn};
    if (handle < kFirstFileHandle) return kStandard[handle];
    auto it = dos.devices.find(handle);
    if (it == dos.devices.end()) return std::nullopt;
    return it->second;
}

// A free handle is found before anything is opened, so a refused call makes no file. The
// stream's mode matches the descriptor's access ("w" in fdopen cuts nothing).
template <class Open>
void open_as_handle(ServiceCall& call, Open open, const char* mode)
{
    std::optional<uint16_t> handle = free_handle(call.m.dos);
    if (!handle) return call.error(kTooManyFiles);
    if (std::optional<DosDevice> device = device_named(name_at_ds_dx(call))) {
        call.m.dos.devices[*handle] = *device;
        call.r.ax = *handle;
        call.set_carry(false);
        return call.finish();
    }
    OpenedFile opened = open(call.m.dos.folder, name_at_ds_dx(call));
    if (opened.error) return call.error(opened.error);
    FileHandle f(::fdopen(opened.fd.get(), mode));
    if (!f) return call.error(kTooManyFiles);
    opened.fd.release();
    call.m.dos.files[*handle] = std::move(f);
    call.r.ax = *handle;
    call.set_carry(false);
    call.finish();
}

void create_file(ServiceCall& call)
{
    auto create = [&call](const ProgramFolder& folder, const std::string& name) {
        // Making a file anew counts against the run's limit; emptying one does not.
        bool exists = !folder.open_file(name, FileAccess::read).error;
        if (!exists && !may_create_file(call.m)) return OpenedFile{{}, kTooManyFiles};
        return folder.create_file(name);
    };
    open_as_handle(call, create, "w+b");
}

void open_file(ServiceCall& call)
{
    static const FileAccess kAccess[] = {FileAccess::read, FileAccess::write, FileAccess::read_write};
    static const char* const kModes[] = {"rb", "wb", "r+b"};
    uint8_t access = call.al() & 7;
    if (access > 2) return call.error(kInvalidAccess);
    auto open = [&](const ProgramFolder& folder, const std::string& name) {
        return folder.open_file(name, kAccess[access]);
    };
    open_as_handle(call, open, kModes[access]);
}

std::FILE* file_of(ServiceCall& call)
{
    auto it = call.m.dos.files.find(call.r.bx);
    return it == call.m.dos.files.end() ? nullptr : it->second.get();
}

void close_file(ServiceCall& call)
{
    if (call.r.bx < kFirstFileHandle) {
        call.set_carry(false);
        return call.finish();
    }
    if (!call.m.dos.files.erase(call.r.bx) && !call.m.dos.devices.erase(call.r.bx)) return call.error(kInvalidHandle);
    call.set_carry(false);
    call.finish();
}

// Handle 0: a line typed on the keyboard, echoed, ended by Enter, handed out with CR LF; a
// read of fewer bytes leaves the rest of the line for the next reads, as DOS does.
constexpr size_t kConsoleLine = 127;  // characters DOS takes in a line; more only ring the bell

bool collect_console_line(ServiceCall& call)
{
    DosState& dos = call.m.dos;
    if (!dos.line_input) {
        dos.line_input = true;
        dos.stdin_line.clear();
    }
    for (;;) {
        std::optional<KeyPress> key = bios_key_buffer_peek(call.cpu);
        if (!key) return false;
        bios_key_buffer_drop(call.cpu);
        if (key->ascii == 0) continue;
        if (key->ascii == 0x08) {
            if (!dos.stdin_line.empty()) {
                dos.stdin_line.pop_back();
                for (uint8_t e : {0x08, 0x20, 0x08}) put_character(call.m, 0, e, 0, false);
            }
            continue;
        }
        if (key->ascii == 0x0D) break;
        if (dos.stdin_line.size() >= kConsoleLine) {
            ring_bell(call.m);
            continue;
        }
        dos_output(call.m, key->ascii);
        dos.stdin_line += char(key->ascii);
    }
    teletype(call.m, 0x0D);
    teletype(call.m, 0x0A);
    dos.line_input = false;
    dos.stdin_pending = dos.stdin_line + "\r\n";
    return true;
}

void read_console(ServiceCall& call)
{
    DosState& dos = call.m.dos;
    if (dos.stdin_pending.empty() && !collect_console_line(call)) return call.wait_for_key();
    uint16_t n = uint16_t(std::min<size_t>(dos.stdin_pending.size(), call.r.cx));
    call.cpu.write(linear_address(call.r.ds, call.r.dx), reinterpret_cast<const uint8_t*>(dos.stdin_pending.data()),
                   n);
    dos.stdin_pending.erase(0, n);
    call.r.ax = n;
    call.set_carry(false);
    call.finish();
}

void read_file(ServiceCall& call)
{
    if (std::optional<DosDevice> device = device_of(call.m.dos, call.r.bx)) {
        if (device == DosDevice::con) return read_console(call);
        call.r.ax = 0;  // the others have nothing to read: the end at once
        call.set_carry(false);
        return call.finish();
    }
    std::FILE* f = file_of(call);
    if (!f) return call.error(kInvalidHandle);
    std::vector<uint8_t> data(call.r.cx);
    std::fseek(f, 0, SEEK_CUR);  // switching from writing to reading
    size_t n = std::fread(data.data(), 1, data.size(), f);
    std::clearerr(f);
    for (size_t i = 0; i < n; ++i) call.cpu.write_byte(linear_address(call.r.ds, uint16_t(call.r.dx + i)), data[i]);
    call.r.ax = uint16_t(n);
    call.set_carry(false);
    call.finish();
}

void write_file(ServiceCall& call)
{
    std::vector<uint8_t> data(call.r.cx);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = call.cpu.byte_at(linear_address(call.r.ds, uint16_t(call.r.dx + i)));
    if (std::optional<DosDevice> device = device_of(call.m.dos, call.r.bx)) {
        // The console prints; NUL, the printer and the serial port take the bytes away.
        if (device == DosDevice::con)
            for (uint8_t c : data) dos_output(call.m, c);
    } else {
        std::FILE* f = file_of(call);
        if (!f) return call.error(kInvalidHandle);
        std::fseek(f, 0, SEEK_CUR);  // switching from reading to writing
        if (data.empty()) {
            // A write of no bytes cuts the file at the position.
            long at = std::ftell(f);
            std::fflush(f);
            if (ftruncate(fileno(f), at) != 0) return call.error(kAccessDenied);
        }
        // A full disk takes what fits and says how much: AX below CX, no error.
        data.resize(writable_bytes(call.m, data.size()));
        size_t n = std::fwrite(data.data(), 1, data.size(), f);
        std::fflush(f);
        count_written(call.m, n);
        if (n < data.size()) return call.error(kAccessDenied);
        call.r.ax = uint16_t(n);
        call.set_carry(false);
        return call.finish();
    }
    call.r.ax = call.r.cx;
    call.set_carry(false);
    call.finish();
}

void delete_file(ServiceCall& call)
{
    if (uint16_t error = call.m.dos.folder.remove_file(name_at_ds_dx(call))) return call.error(error);
    call.set_carry(false);
    call.finish();
}

void seek_file(ServiceCall& call)
{
    if (device_of(call.m.dos, call.r.bx)) {
        call.r.ax = call.r.dx = 0;  // a device has no position
        call.set_carry(false);
        return call.finish();
    }
    std::FILE* f = file_of(call);
    if (!f) return call.error(kInvalidHandle);
    static const int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (call.al() > 2) return call.error(kInvalidFunction);
    long offset = long(int32_t(uint32_t(call.r.cx) << 16 | call.r.dx));
    if (call.al() == 0) offset = long(uint32_t(call.r.cx) << 16 | call.r.dx);
    if (std::fseek(f, offset, kOrigins[call.al()]) != 0) return call.error(kInvalidFunction);
    long at = std::ftell(f);
    call.r.ax = uint16_t(at);
    call.r.dx = uint16_t(at >> 16);
    call.set_carry(false);
    call.finish();
}

}  // namespace

void dos_file_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x3C: return create_file(call);
    case 0x3D: return open_file(call);
    case 0x3E: return close_file(call);
    case 0x3F: return read_file(call);
    case 0x40: return write_file(call);
    case 0x41: return delete_file(call);
    case 0x42: return seek_file(call);
    default: return call.not_emulated();
    }
}
