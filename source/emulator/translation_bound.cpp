#include "emulator/translation_bound.h"

#include <unistd.h>

#include <cstdio>

#include "emulator/cpu_renewal.h"

namespace {

uint64_t work_done(const MachineState& m)
{
    return m.executed + m.cpu_starts * kWorkPerStart;
}

}  // namespace

uint64_t resident_bytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    int got = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    return got == 2 ? uint64_t(resident) * uint64_t(::sysconf(_SC_PAGESIZE)) : 0;
}

uint64_t instructions_until_size_check(const MachineState& m)
{
    uint64_t done = work_done(m);
    return m.next_size_check > done ? m.next_size_check - done : 0;
}

std::optional<StopInfo> keep_translations_bounded(MachineState& m)
{
    uint64_t done = work_done(m);
    if (done < m.next_size_check) return std::nullopt;
    m.next_size_check = done + kSizeCheckInterval;
    uint64_t resident = resident_bytes();
    if (m.resident_at_renewal == 0 || resident < m.resident_at_renewal) m.resident_at_renewal = resident;
    if (resident < m.resident_at_renewal + m.translation_budget) return std::nullopt;
    if (!renew_cpu(m)) return StopInfo{StopKind::error, kNoNewCore};
    m.resident_at_renewal = resident_bytes();
    return std::nullopt;
}
