#include "emulator/translation_bound.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "emulator/cpu_hooks.h"
#include "emulator/memory_map.h"

namespace {

uint64_t work_done(const MachineState& m)
{
    return m.executed + m.cpu_starts * kWorkPerStart;
}

// The same machine on a new Unicorn engine: memory, registers and every hook armed before.
void renew_cpu(MachineState& m)
{
    auto fresh = std::make_unique<Cpu>();
    if (!fresh->ok()) return;
    std::vector<uint8_t> memory(kMappedTop);
    m.cpu->read(0, memory.data(), memory.size());
    fresh->write(0, memory.data(), memory.size());
    fresh->set_registers(m.cpu->registers());
    m.cpu = std::move(fresh);
    install_hooks(m);
    arm_breakpoints(m);
    bool stepping = m.step_hook != 0;
    m.step_hook = 0;
    if (stepping) arm_step_hook(m);
    if (m.stop_at) arm_stop_at(m, *m.stop_at);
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

void keep_translations_bounded(MachineState& m)
{
    uint64_t done = work_done(m);
    if (done < m.next_size_check) return;
    m.next_size_check = done + kSizeCheckInterval;
    uint64_t resident = resident_bytes();
    if (m.resident_at_renewal == 0 || resident < m.resident_at_renewal) m.resident_at_renewal = resident;
    if (resident < m.resident_at_renewal + m.translation_budget) return;
    renew_cpu(m);
    m.resident_at_renewal = resident_bytes();
}
