#include "emulator/dos_limits.h"

#include <algorithm>
#include <string>

namespace {

void notice_once(DosState& dos, const std::string& text)
{
    if (dos.noticed.insert(text).second) dos.notices.push_back(text);
}

}  // namespace

size_t writable_bytes(MachineState& m, size_t wanted)
{
    uint64_t left = kMaxBytesWritten - std::min(kMaxBytesWritten, m.dos.bytes_written);
    if (wanted <= left) return wanted;
    notice_once(m.dos, "the program has written 64 MiB, all a run may write: DOS answers that the disk is full");
    return size_t(left);
}

void count_written(MachineState& m, size_t bytes)
{
    m.dos.bytes_written += bytes;
}

bool may_create_file(MachineState& m)
{
    if (m.dos.files_created < kMaxFilesCreated) {
        ++m.dos.files_created;
        return true;
    }
    notice_once(m.dos, "the program has made 512 files, all a run may make: DOS answers that there are too many");
    return false;
}
