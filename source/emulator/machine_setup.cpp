#include "emulator/machine_setup.h"

#include <vector>

#include "emulator/cpu_hooks.h"
#include "emulator/font8x8.h"
#include "emulator/memory_map.h"
#include "emulator/video_text.h"

namespace {

constexpr uint8_t kTrap = 0xCC;  // INT3: in the ROM, the machine's call of a service
constexpr uint8_t kIret = 0xCF;

// The ROM: every byte a trap, so a jump into it is caught; each vector's stub is the trap and
// IRET, the timer's also calls INT 1Ch on the way as the BIOS does.
std::vector<uint8_t> make_rom()
{
    std::vector<uint8_t> rom(0x10000, kTrap);
    for (int vector = 0; vector < 256; ++vector) rom[size_t(vector * kStubSize + 1)] = kIret;
    const uint8_t timer[] = {kTrap, 0xCD, 0x1C, kIret};
    std::copy(std::begin(timer), std::end(timer), rom.begin() + 8 * kStubSize);
    std::copy(kFont8x8.begin(), kFont8x8.end(), rom.begin() + kFontOffset);
    return rom;
}

std::vector<uint8_t> make_vector_table()
{
    std::vector<uint8_t> ivt(kIvtEnd);
    for (int vector = 0; vector < 256; ++vector) {
        uint16_t offset = uint16_t(vector * kStubSize);
        ivt[size_t(vector * 4)] = uint8_t(offset);
        ivt[size_t(vector * 4 + 1)] = uint8_t(offset >> 8);
        ivt[size_t(vector * 4 + 2)] = uint8_t(kRomSegment);
        ivt[size_t(vector * 4 + 3)] = uint8_t(kRomSegment >> 8);
    }
    // Vectors that are pointers to data: the 8x8 font's upper half (1Fh) and whole (43h).
    for (auto [vector, offset] : {std::pair{0x1F, kFontOffset + 128 * 8}, std::pair{0x43, int(kFontOffset)}}) {
        ivt[size_t(vector * 4)] = uint8_t(offset);
        ivt[size_t(vector * 4 + 1)] = uint8_t(offset >> 8);
    }
    return ivt;
}

void set_bios_data(MachineState& m)
{
    Cpu& cpu = *m.cpu;
    cpu.write_word(kBdaEquipment, 0x0021);  // a floppy drive, 80x25 colour display
    cpu.write_word(kBdaMemorySize, uint16_t(kConventionalTop / 1024));
    reset_bios_key_buffer(cpu);
    set_video_mode(m, kTextMode, true);
}

void start_dos(MachineState& m, const LoadPlan& plan)
{
    m.dos = DosState{};
    m.dos.folder = ProgramFolder(m.program.options.files_folder);
    m.dos.dta_segment = plan.psp;
    m.dos.psp = plan.psp;
    if (plan.psp) m.dos.blocks[plan.psp] = MemoryBlock{plan.memory_paragraphs};
}

}  // namespace

void start_machine(MachineState& m, const LoadPlan& plan)
{
    m.cpu = std::make_unique<Cpu>();
    Cpu& cpu = *m.cpu;
    std::vector<uint8_t> rom = make_rom();
    cpu.write(kRomStart, rom.data(), rom.size());
    std::vector<uint8_t> ivt = make_vector_table();
    cpu.write(0, ivt.data(), ivt.size());
    set_bios_data(m);
    for (const auto& [address, bytes] : plan.blocks) cpu.write(address, bytes.data(), bytes.size());
    cpu.set_registers(plan.registers);
    start_dos(m, plan);

    m.keyboard = KeyboardState{};
    m.mouse = MouseState{};
    m.time = TimeBase{};
    bool recording = m.speaker.recording;
    m.speaker = SpeakerState{};
    m.speaker.recording = recording;
    m.output.clear();
    m.output_waiting = false;
    m.pending.reset();
    m.deliver_now = false;
    m.user_stopped = false;
    m.executed = m.clock = 0;
    m.next_tick = m.instructions_per_tick;
    m.timer_irq_pending = false;
    m.block_lengths.fill({});
    m.cpu_starts = m.next_size_check = m.resident_at_renewal = 0;
    m.untranslatable.reset();
    m.stop_at.reset();
    m.skip_breakpoint.reset();
    m.hook_stop.reset();
    m.step_hook = 0;
    m.pause_requested = false;
    install_hooks(m);
    arm_breakpoints(m);
    m.source_map = SourceMap(m.spans, plan.image_base);
    m.last = StopInfo{StopKind::paused, "Loaded", plan.registers.cs, plan.registers.ip, 0};
}
