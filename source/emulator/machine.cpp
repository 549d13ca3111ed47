/*
 * Puts one MachineState behind the public calls of the emulated PC. A load turns program bytes
 * into a LoadPlan, records them in the state's program so that a reset can repeat the load, and
 * has start_machine build a fresh CPU from the plan. The running calls first ask finished(), then
 * hand the work to the run loop, and the outcome stays in the state's last stop. Calls that look
 * at memory, registers or the screen read the live state between runs, and give blank values while
 * there is no CPU.
 */
#include "emulator/machine.h"

#include <chrono>
#include <filesystem>

#include "emulator/cpu_hooks.h"
#include "emulator/instruction_info.h"
#include "emulator/machine_setup.h"
#include "emulator/machine_state.h"
#include "emulator/memory_map.h"
#include "emulator/program_file.h"
#include "emulator/program_loader.h"
#include "emulator/run_loop.h"
#include "emulator/video_text.h"

namespace fs = std::filesystem;

namespace {

PlanResult plan_for(ProgramKind kind, const std::vector<uint8_t>& bytes, const LoadOptions& options,
                    const std::optional<std::string>& binf)
{
    switch (kind) {
    case ProgramKind::com: return plan_com(bytes, options);
    case ProgramKind::exe: return plan_exe(bytes, options);
    case ProgramKind::bin: return plan_bin(bytes, binf, options);
    case ProgramKind::boot: return plan_boot(bytes);
    }
    return {};
}

// A failed load also discards the program that was there before: without a CPU finished() is true,
// and with the program record cleared reset() has nothing to repeat. Breakpoints and source spans
// are left alone, ready for the next load.
LoadResult nothing_loaded(MachineState& m, const std::string& why, bool binf_defaults_offered)
{
    m.cpu.reset();
    m.program = LoadedProgram{};
    m.last = StopInfo{StopKind::not_loaded, why};
    return LoadResult{false, why, {}, binf_defaults_offered};
}

// Finds the block that starts exactly at image_base, since a plan may hold other blocks too. With
// no such block the size is 0, and load_image then counts every stack address as outside the
// image.
size_t image_size_of(const LoadPlan& plan)
{
    for (const auto& [address, bytes] : plan.blocks)
        if (address == plan.image_base) return bytes.size();
    return 0;
}

}  // namespace

Machine::Machine() : state_(std::make_unique<MachineState>())
{
    state_->last = StopInfo{StopKind::not_loaded, "No program is loaded"};
}

Machine::~Machine() = default;

LoadResult Machine::load_file(const std::string& path, const LoadOptions& options)
{
    std::optional<ProgramKind> kind = program_kind_for(path);
    if (!kind)
        return nothing_loaded(*state_, "Not a program this emulator runs (.com, .exe, .bin or .boot): " + path, false);
    ProgramFile image = read_program_file(path, kLargestProgramFile);
    if (!image.error.empty()) return nothing_loaded(*state_, image.error, false);
    LoadOptions with_folder = options;
    std::error_code ec;
    // Has to be settled here, where the path is known: load_image falls back to the current
    // directory instead. If the absolute path cannot be formed, the error code keeps it from
    // throwing, the folder stays empty and that fallback applies.
    if (with_folder.files_folder.empty()) with_folder.files_folder = fs::absolute(path, ec).parent_path().string();
    std::string binf;
    if (*kind == ProgramKind::bin) {
        ProgramFile text = read_program_file(fs::path(path).replace_extension(".binf").string(), kLargestBinfFile);
        // A .binf that is there but cannot be read counts as damaged: the defaults may stand in.
        if (!text.error.empty() && !text.missing && !options.accept_binf_defaults)
            return nothing_loaded(*state_, text.error + ". " + kBinfDefaultsOffer, true);
        // A missing .binf leaves this text empty, which load_image passes to the planner as no
        // .binf at all; a file of zero bytes ends up the same way.
        binf.assign(text.bytes.begin(), text.bytes.end());
    }
    return load_image(*kind, image.bytes, with_folder, binf);
}

LoadResult Machine::load_image(ProgramKind kind, const std::vector<uint8_t>& bytes, const LoadOptions& options,
                               const std::string& binf_text)
{
    MachineState& m = *state_;
    std::optional<std::string> binf;
    if (!binf_text.empty()) binf = binf_text;
    PlanResult planned = plan_for(kind, bytes, options, binf);
    if (!planned.plan) return nothing_loaded(m, planned.error, planned.binf_defaults_offered);
    const LoadPlan& plan = *planned.plan;
    // The record must be complete before start_machine, which takes the DOS folder from its
    // options.
    m.program = LoadedProgram{
        kind,  bytes, binf_text, options, plan.image_base, image_size_of(plan), uint32_t(plan.registers.ss) * 16,
        false, true};
    if (m.program.options.files_folder.empty()) m.program.options.files_folder = fs::current_path().string();
    uint32_t stack = linear_address(plan.registers.ss, plan.registers.sp);
    // True when the initial SS:SP lies outside the image. With the image at 0x10100 and 0x200
    // bytes long, a stack at 0x1FFFE gives true and one at 0x10200 gives false.
    m.program.stack_check = stack < m.program.image_base || stack >= m.program.image_base + m.program.image_size;
    start_machine(m, plan);
    return LoadResult{true, "", plan.warnings, false};
}

LoadResult Machine::reset()
{
    MachineState& m = *state_;
    if (!m.program.loaded) return LoadResult{false, "No program is loaded", {}, false};
    // A copy is needed because load_image takes references and overwrites m.program, or clears it
    // on failure; passing the members themselves would change the arguments during the call.
    LoadedProgram program = m.program;
    return load_image(program.kind, program.bytes, program.options, program.binf);
}

uint32_t Machine::image_base() const
{
    return state_->program.image_base;
}

StopInfo Machine::run(uint64_t max_instructions)
{
    MachineState& m = *state_;
    if (finished()) return m.last;
    auto started = std::chrono::steady_clock::now();
    uint64_t before = m.executed;
    Registers r = m.cpu->registers();
    uint32_t here = linear_address(r.cs, r.ip);
    // Without this a run that starts on a breakpoint would stop there again before executing
    // anything.
    if (m.breakpoints.count(here)) m.skip_breakpoint = here;
    StopInfo stop = run_slice(m, max_instructions);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Slices of 2 ms or less are too short to time well, so they leave the old rate in place.
    // 50,000 instructions in 0.01 s give a rate of 5,000,000, which instructions_for uses at full
    // speed.
    if (seconds > 0.002 && m.executed > before) m.measured_rate = double(m.executed - before) / seconds;
    return stop;
}

StopInfo Machine::step()
{
    if (finished()) return state_->last;
    return run_one(*state_);
}

StopInfo Machine::step_over(uint64_t max_instructions)
{
    MachineState& m = *state_;
    if (finished()) return m.last;
    Registers r = registers();
    uint8_t bytes[16];
    m.cpu->read(linear_address(r.cs, r.ip), bytes, sizeof bytes);
    if (!is_step_over_instruction(bytes, sizeof bytes)) return step();
    // The sum wraps within the segment, as IP does: a 3-byte CALL at 0100 gives 0103, and one at
    // FFFE gives 0001. If the program never comes back to that address, max_instructions bounds
    // the run.
    uint16_t next = uint16_t(r.ip + instruction_length(bytes, sizeof bytes));
    return run_to(linear_address(r.cs, next), max_instructions);
}

StopInfo Machine::run_to(uint32_t linear, uint64_t max_instructions)
{
    MachineState& m = *state_;
    if (finished()) return m.last;
    arm_stop_at(m, linear);
    StopInfo stop = run(max_instructions);
    // Disarmed whatever ended the run, so that a target not reached cannot stop a later one.
    disarm_stop_at(m);
    // Reaching the target comes back as step_done. The message is dropped, and the stored stop is
    // updated too so that last_stop() agrees with the returned value.
    if (stop.kind == StopKind::step_done) {
        stop.message.clear();
        m.last = stop;
    }
    return stop;
}

// Goes through run_one for each step instead of running a slice. The checks follow the
// instruction, so a breakpoint under the starting CS:IP does not hold up the first step. A
// breakpoint on the target itself is reported as a breakpoint, because that check comes first;
// reaching a plain target returns step_done, and using up the count, or a count of 0, gives
// slice_done.
StopInfo Machine::run_counted(uint64_t count, std::optional<uint32_t> until)
{
    MachineState& m = *state_;
    if (finished()) return m.last;
    for (uint64_t i = 0; i < count; ++i) {
        StopInfo stop = run_one(m);
        if (stop.kind != StopKind::step_done) return stop;
        // As in a run, arriving at a breakpoint or the target stops before its instruction.
        const Registers r = registers();
        const uint32_t here = linear_address(r.cs, r.ip);
        if (m.breakpoints.count(here))
            return conclude(m, {StopKind::breakpoint, "Breakpoint at " + segmented_address(r.cs, r.ip)});
        if (until == here) return stop;
    }
    return conclude(m, {StopKind::slice_done, ""});
}

void Machine::request_pause()
{
    // The block hook sees it before the next block; the CPU is not touched from this thread.
    state_->pause_requested = true;
}

// Storing an error as the last stop is what makes finished() true from here on. The CPU is kept,
// so registers and memory can still be inspected, and a program that had already ended keeps its
// own outcome.
void Machine::stop()
{
    MachineState& m = *state_;
    if (finished()) return;
    m.user_stopped = true;
    m.last = StopInfo{StopKind::error, "Stopped by the user", m.cpu->cs(), m.cpu->ip(), 0};
}

const StopInfo& Machine::last_stop() const
{
    return state_->last;
}

bool Machine::finished() const
{
    return !state_->cpu || !state_->last.can_continue();
}

Registers Machine::registers() const
{
    return state_->cpu ? state_->cpu->registers() : Registers{};
}

void Machine::set_registers(const Registers& registers)
{
    if (state_->cpu) state_->cpu->set_registers(registers);
}

uint8_t Machine::read_byte(uint32_t linear) const
{
    return state_->cpu ? state_->cpu->byte_at(linear & 0xFFFFF) : 0;
}

uint16_t Machine::read_word(uint32_t linear) const
{
    // The low byte comes first: 34 12 in memory reads as 1234h. At FFFFFh the high byte comes from
    // address 0.
    return uint16_t(read_byte(linear) | read_byte((linear + 1) & 0xFFFFF) << 8);
}

std::vector<uint8_t> Machine::read_memory(uint32_t linear, size_t size) const
{
    std::vector<uint8_t> bytes(size, 0);
    if (!state_->cpu) return bytes;
    for (size_t done = 0; done < size;) {
        uint32_t at = uint32_t((linear + done) & 0xFFFFF);
        // A read is cut at the top of memory and goes on from address 0: 16 bytes from FFFF8h are
        // 8 up to the top and 8 from the bottom.
        size_t run = std::min<size_t>(size - done, kMemoryTop - at);
        state_->cpu->read(at, bytes.data() + done, run);
        done += run;
    }
    return bytes;
}

void Machine::write_memory(uint32_t linear, const std::vector<uint8_t>& bytes)
{
    MachineState& m = *state_;
    if (!m.cpu) return;
    for (size_t i = 0; i < bytes.size(); ++i) m.cpu->write_byte(uint32_t((linear + i) & 0xFFFFF), bytes[i]);
    m.block_lengths.fill({});  // code may have changed
}

uint64_t Machine::instruction_count() const
{
    return state_->executed;
}

void Machine::set_speed(uint32_t instructions_per_second)
{
    state_->speed = instructions_per_second;
}

uint32_t Machine::speed() const
{
    return state_->speed;
}

uint64_t Machine::instructions_for(double elapsed_seconds) const
{
    double rate = state_->speed ? double(state_->speed) : state_->measured_rate;
    // Zero or negative time must be caught before the conversion, as a negative double has no
    // defined value as uint64_t. At a speed of 1,000,000, half a second gives 500,000.
    return elapsed_seconds <= 0 ? 0 : uint64_t(rate * elapsed_seconds);
}

void Machine::set_instructions_per_tick(uint64_t instructions)
{
    MachineState& m = *state_;
    m.instructions_per_tick = instructions;
    // The new interval counts from now, not from the last tick: at clock 25,000 an interval of
    // 10,000 puts the next tick at 35,000.
    m.next_tick = m.clock + instructions;
}

void Machine::set_translation_budget(uint64_t bytes)
{
    state_->translation_budget = bytes;
}

void Machine::tick_timer()
{
    // A flag and not a count: several calls before the interrupt is delivered leave just one
    // pending.
    state_->timer_irq_pending = true;
    note_host_tick(*state_);
}

uint8_t Machine::video_mode() const
{
    return state_->cpu ? video_mode_of(*state_->cpu) : kTextMode;
}

TextScreen Machine::text_screen() const
{
    TextScreen screen;
    if (!state_->cpu) return screen;
    const Cpu& cpu = *state_->cpu;
    // The mask keeps the page within 0 to 7 even if the program has written something else into
    // the BIOS data area.
    uint8_t page = cpu.byte_at(kBdaActivePage) & 7;
    std::vector<uint8_t> bytes(kTextColumns * kTextRows * 2);
    cpu.read(kTextMemory + page * kTextPageSize, bytes.data(), bytes.size());
    // Each cell is two bytes, the character and then its attribute: cell 81, row 1 column 1, comes
    // from bytes 162 and 163.
    for (size_t i = 0; i < screen.cells.size(); ++i) screen.cells[i] = TextCell{bytes[2 * i], bytes[2 * i + 1]};
    const VideoState& v = state_->video;
    for (size_t i = 0; i < 16; ++i) screen.colours[i] = ega_colour(v.palette_registers[i]);
    screen.blink = v.blink;
    screen.border = ega_colour(v.border);
    return screen;
}

GraphicsFrame Machine::graphics_frame() const
{
    GraphicsFrame frame;
    frame.pixels.assign(kGraphicsWidth * kGraphicsHeight, 0);
    frame.palette = state_->video.palette;
    if (state_->cpu) state_->cpu->read(kGraphicsMemory, frame.pixels.data(), frame.pixels.size());
    return frame;
}

Cursor Machine::cursor() const
{
    Cursor c;
    if (!state_->cpu) return c;
    const Cpu& cpu = *state_->cpu;
    auto [row, column] = cursor_of(cpu, cpu.byte_at(kBdaActivePage));
    c.row = row;
    c.column = column;
    c.end_line = cpu.byte_at(kBdaCursorShape) & 0x1F;
    uint8_t start = cpu.byte_at(kBdaCursorShape + 1);
    c.start_line = start & 0x1F;
    c.visible = !(start & 0x20) && !mode_is_graphics(cpu);
    return c;
}

void Machine::push_key(uint8_t ascii, uint8_t scan_code)
{
    state_->keyboard.queue.push_back(KeyPress{ascii, scan_code});
}

void Machine::push_text(const std::string& text)
{
    for (char c : text) push_key(uint8_t(c), scan_code_for(uint8_t(c)));
}

// Counts whole keys still queued. One that take_key_code has begun is no longer in here, though
// some of its codes may still be due.
size_t Machine::pending_keys() const
{
    return state_->keyboard.queue.size();
}

// Refers to the live text, which grows as the program runs and is emptied by take_output(); copy
// it to keep it.
const std::string& Machine::output() const
{
    return state_->output;
}

std::string Machine::take_output()
{
    std::string out;
    out.swap(state_->output);
    return out;
}

void Machine::end_when_keys_run_out(bool on)
{
    state_->keys_final = on;
}

void Machine::move_mouse(int x, int y, uint8_t buttons)
{
    ::move_mouse(state_->mouse, x, y, buttons);
}

MousePointer Machine::mouse_pointer() const
{
    // A counter, as INT 33h keeps it: the pointer shows from 0 upwards, so several hides need as
    // many shows.
    const MouseState& mouse = state_->mouse;
    return MousePointer{mouse.shown >= 0, mouse.x, mouse.y};
}

void Machine::record_sound(bool on)
{
    state_->speaker.recording = on;
    // Events not yet taken are lost when recording is turned off. The setting itself survives a
    // load or reset, since start_machine carries it over.
    if (!on) state_->speaker.events.clear();
}

std::vector<SpeakerEvent> Machine::take_sound()
{
    std::vector<SpeakerEvent> events;
    events.swap(state_->speaker.events);
    return events;
}

uint64_t Machine::emulated_time()
{
    return state_->cpu ? pit_time(*state_) : 0;
}

std::vector<std::string> Machine::take_notices()
{
    std::vector<std::string> notices;
    notices.swap(state_->dos.notices);
    return notices;
}
