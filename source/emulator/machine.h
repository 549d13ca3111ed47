#pragma once
// The emulated PC and its debugger: an 8086 (Unicorn) in 1 MiB of memory, an interrupt vector
// table whose default entries point at ROM stubs that trap to the BIOS and DOS services,
// text and mode 13h video memory, keyboard, timer, breakpoints and stepping.
//
// No GUI and no threads of its own: the caller runs the CPU in slices (run(N) from a timer
// or a worker thread) and reads the screen, registers and memory between slices. Every call
// is made from one thread, except request_pause(), which may come from any thread while
// run() is busy.
//
//   Machine m;
//   LoadResult l = m.load_file("hello.com");
//   StopInfo s = m.run(10'000'000);
//   if (s.kind == StopKind::exited) puts(m.output().c_str());
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emulator/disassembly.h"
#include "emulator/mouse.h"
#include "emulator/program_kind.h"
#include "emulator/registers.h"
#include "emulator/screen.h"
#include "emulator/source_map.h"
#include "emulator/speaker.h"
#include "emulator/stop_reason.h"

struct MachineState;

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Loading -----------------------------------------------------------------------
    // Loads by extension (a BIN takes the .binf beside it). A failed load leaves the machine
    // with nothing loaded (last_stop().kind == not_loaded).
    LoadResult load_file(const std::string& path, const LoadOptions& options = {});
    // Loads bytes already in memory; binf_text is the .binf content for a BIN ("" = missing).
    LoadResult load_image(ProgramKind kind, const std::vector<uint8_t>& bytes, const LoadOptions& options = {},
                          const std::string& binf_text = "");
    // Starts the last loaded program again from a fresh machine (breakpoints and source map kept).
    LoadResult reset();
    // Linear address of the first image byte (PSP:0100 for COM, the load module for EXE...).
    uint32_t image_base() const;

    // --- Running -----------------------------------------------------------------------
    // Runs at most max_instructions, stopping earlier at a breakpoint, a pause request, the
    // end of the program, a key wait with no key, or an error. At a breakpoint under CS:IP
    // at the start, that instruction is executed first (so run() after a stop goes on).
    StopInfo run(uint64_t max_instructions);
    // One instruction. An INT into a BIOS/DOS service is one step (the service runs whole).
    StopInfo step();
    // Like step(), but a CALL, INT, LOOP/LOOPE/LOOPNE or REP-prefixed instruction runs until
    // the instruction after it (breakpoints inside still stop it); at most max_instructions.
    StopInfo step_over(uint64_t max_instructions = 100'000'000);
    // Runs until CS:IP reaches the linear address (or any other stop); at most max_instructions.
    StopInfo run_to(uint32_t linear, uint64_t max_instructions = 100'000'000);
    // Thread-safe: makes a busy run() return before its next block with StopKind::paused
    // (asked for between runs, the next run() returns paused at once).
    void request_pause();
    // Ends the program: later runs return StopKind::error "Stopped by the user" until reset().
    void stop();
    const StopInfo& last_stop() const;
    bool finished() const;  // exited, halted, error or stopped: only reset() or a load goes on

    // --- Breakpoints -------------------------------------------------------------------
    void add_breakpoint(uint32_t linear);
    void remove_breakpoint(uint32_t linear);
    void clear_breakpoints();
    std::vector<uint32_t> breakpoints() const;  // sorted
    // "1234:0100" (SEG:OFF, hex) or "12440" / "12440h" (linear, hex); nothing when malformed.
    static std::optional<uint32_t> parse_address(const std::string& text);

    // --- Source lines ------------------------------------------------------------------
    // Spans from the assembler, placed at image_base() of the loaded program.
    void set_source_map(std::vector<SourceSpan> spans);
    std::optional<SourceLocation> source_location_at(uint32_t linear) const;
    std::optional<SourceLocation> current_source_location() const;  // of CS:IP
    // Arms a breakpoint on every span of that line; false when the line made no code.
    bool add_line_breakpoint(const SourceLocation& where);
    void remove_line_breakpoint(const SourceLocation& where);

    // --- Registers and memory ----------------------------------------------------------
    Registers registers() const;
    void set_registers(const Registers& registers);
    uint8_t read_byte(uint32_t linear) const;
    uint16_t read_word(uint32_t linear) const;  // little endian, wrapping at 1 MiB
    std::vector<uint8_t> read_memory(uint32_t linear, size_t size) const;
    void write_memory(uint32_t linear, const std::vector<uint8_t>& bytes);
    uint64_t instruction_count() const;  // executed since the load or reset

    // --- Speed and time ----------------------------------------------------------------
    // 0 = full speed; otherwise the number of instructions per second the caller should
    // run. instructions_for(seconds) turns elapsed wall time into a budget for run().
    void set_speed(uint32_t instructions_per_second);
    uint32_t speed() const;
    uint64_t instructions_for(double elapsed_seconds) const;
    // The timer (IRQ0, 18.2 Hz) ticks once per this many executed instructions (default
    // 10000: runs repeat exactly); 0 = only when tick_timer() is called, which a window does
    // 18.2 times a second of wall time so that games keep their real pace at full speed.
    void set_instructions_per_tick(uint64_t instructions);
    void tick_timer();
    // The CPU core keeps the code it translates; when the process has grown by this many bytes
    // since the core was made (a program running through memory or modifying itself), the
    // machine moves to a fresh core with the same state. Default 64 MiB.
    void set_translation_budget(uint64_t bytes);

    // --- Devices -----------------------------------------------------------------------
    uint8_t video_mode() const;  // 03h or 13h
    TextScreen text_screen() const;
    GraphicsFrame graphics_frame() const;
    Cursor cursor() const;
    // A key press: ASCII (0 for extended keys) and scan code, e.g. (0x0D, 0x1C) Enter,
    // (0, 0x48) Up, (0, 0x3B) F1. Queued; the keyboard interrupt takes it when it can.
    void push_key(uint8_t ascii, uint8_t scan_code);
    // Queues the characters of text as key presses (CR = Enter), with their usual scan codes.
    void push_text(const std::string& text);
    size_t pending_keys() const;
    // A headless run: no key comes after those queued, so a program polling for one in a loop
    // (INT 16h AH=01h, INT 21h AH=06h/0Bh) when none is left stops with waiting_for_key, as
    // a read would. Off by default: a window's user may still press one.
    void end_when_keys_run_out(bool on);
    // The mouse (INT 33h): the host's pointer in virtual coordinates (x 0..639, y 0..199 over
    // the whole screen) and its buttons (bit 0 left, 1 right, 2 middle).
    void move_mouse(int x, int y, uint8_t buttons);
    MousePointer mouse_pointer() const;
    // Sound: while recording, the speaker's changes are kept until taken (off by default).
    void record_sound(bool on);
    std::vector<SpeakerEvent> take_sound();
    // Emulated time in timer clocks (1 193 182 a second) since the load: where the sound is.
    uint64_t emulated_time();
    // Everything written through DOS character output and BIOS teletype since the load (or
    // the last take_output()). A run that has made 64 KiB of it returns early, so the caller
    // can take it; left untaken, only its last 512 KiB to 1 MiB are kept.
    const std::string& output() const;
    // Things the user should hear of once, that do not stop the program: a limit of the disk
    // a run may use was reached ("the program has written 64 MiB...").
    std::vector<std::string> take_notices();
    std::string take_output();  // returns and forgets the output so far

    // --- Disassembly -------------------------------------------------------------------
    std::vector<DisassembledInstruction> disassemble(uint16_t segment, uint16_t offset, int count) const;
    // count instructions starting about `before` instructions ahead of SEG:OFF, so that
    // SEG:OFF is among them (decoding backwards is a guess; SEG:OFF is always decoded).
    std::vector<DisassembledInstruction> disassemble_around(uint16_t segment, uint16_t offset, int before,
                                                            int count) const;

private:
    std::unique_ptr<MachineState> state_;
};
