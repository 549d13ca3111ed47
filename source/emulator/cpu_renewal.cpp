/*
 * Memory and registers are copied out before the old engine is destroyed, then put into the new
 * one before its hooks are armed.
 */
#include "emulator/cpu_renewal.h"

#include <vector>

#include "emulator/cpu_hooks.h"
#include "emulator/memory_map.h"

bool renew_cpu(MachineState& m)
{
    std::vector<uint8_t> memory(kMappedTop);
    m.cpu->read(0, memory.data(), memory.size());
    Registers registers = m.cpu->registers();
    // The old engine goes first, so the two never hold their buffers at once.
    m.cpu = std::make_unique<Cpu>();
    if (!m.cpu->ok()) {
        m.cpu.reset();
        return false;
    }
    m.cpu->write(0, memory.data(), memory.size());
    m.cpu->set_registers(registers);
    install_hooks(m);
    arm_breakpoints(m);
    bool stepping = m.step_hook != 0;
    // The old handle belongs to the destroyed engine, and arm_step_hook does nothing while
    // step_hook is set.
    m.step_hook = 0;
    if (stepping) arm_step_hook(m);
    if (m.stop_at) arm_stop_at(m, *m.stop_at);
    if (m.untranslatable) m.cpu->stop_before(*m.untranslatable);
    return true;
}
