#pragma once
// Everything the machine holds, shared by its parts (hooks, services, debugger). One per
// Machine; the CPU is recreated on every load and reset.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emulator/cpu.h"
#include "emulator/dos_state.h"
#include "emulator/emulated_time.h"
#include "emulator/keyboard.h"
#include "emulator/mouse.h"
#include "emulator/program_kind.h"
#include "emulator/source_map.h"
#include "emulator/speaker.h"
#include "emulator/stop_reason.h"
#include "emulator/video_state.h"

constexpr uint64_t kDefaultInstructionsPerTick = 10000;
constexpr uint64_t kDefaultTranslationBudget = uint64_t(64) << 20;
// Output not yet taken by the host: a run hands it over at this size, and keeps at most the
// last kOutputKept bytes of it.
constexpr size_t kOutputHandOver = size_t(64) << 10;
constexpr size_t kOutputKept = size_t(1) << 20;

struct LoadedProgram {
    ProgramKind kind = ProgramKind::com;
    std::vector<uint8_t> bytes;
    std::string binf;
    LoadOptions options;
    uint32_t image_base = 0;
    size_t image_size = 0;
    uint32_t stack_base = 0;   // SS * 16 at the start
    bool stack_check = false;  // off when the stack starts inside the image already
    bool loaded = false;
};

struct MachineState {
    std::unique_ptr<Cpu> cpu;
    LoadedProgram program;
    KeyboardState keyboard;
    VideoState video;
    DosState dos;
    SpeakerState speaker;
    MouseState mouse;
    TimeBase time;
    std::string output;
    bool output_waiting = false;  // the output reached kOutputHandOver: the slice ends early

    // Set by hooks and services while the CPU runs; the run loop turns it into its answer.
    std::optional<StopInfo> pending;
    bool deliver_now = false;        // a service waits for a key the host has: deliver it, go on
    bool restart_requested = false;  // a service set a new CS:IP (reboot): just go on
    // A hook or service has stopped the CPU: Unicorn may still call the code hooks of the
    // next instruction, which must then leave everything as it is.
    bool stopping = false;
    StopInfo last;
    bool user_stopped = false;
    bool keys_final = false;  // the host pushes no keys after those queued (a headless run)

    // Time: clock counts executed instructions plus the time HLT waited.
    uint64_t executed = 0;
    uint64_t clock = 0;
    uint64_t clock_limit = 0;  // the block hook stops the CPU when the clock reaches it
    uint64_t next_tick = 0;
    uint64_t instructions_per_tick = kDefaultInstructionsPerTick;
    bool timer_irq_pending = false;
    bool limit_hit = false;       // the block hook stopped the CPU at clock_limit
    bool counting_blocks = true;  // off while stepping one instruction at a time
    uint64_t block_start = 0;
    uint32_t block_size = 0;
    // Instructions per translated block, looked up at every block: a direct-mapped table is
    // cheaper there than a hash map. Keyed by address << 16 | size.
    struct BlockLength {
        uint64_t key = UINT64_MAX;
        uint32_t count = 0;
    };
    std::array<BlockLength, 4096> block_lengths{};
    // Keeping Unicorn's translations bounded (translation_bound.h).
    uint64_t cpu_starts = 0;           // runs of the CPU since the load
    uint64_t next_size_check = 0;      // in executed instructions plus a block per start
    uint64_t resident_at_renewal = 0;  // the process's resident bytes when the CPU was made
    uint64_t translation_budget = kDefaultTranslationBudget;
    // An instruction the core cannot translate (core_failure.h): runs stop before it.
    std::optional<uint32_t> untranslatable;

    std::map<uint32_t, size_t> breakpoints;  // linear address -> Unicorn hook handle
    std::optional<uint32_t> stop_at;         // run_to / step_over target
    size_t stop_at_hook = 0;
    std::optional<uint32_t> skip_breakpoint;  // the breakpoint under CS:IP when a run starts
    // Where a code hook stopped the CPU: Unicorn leaves the linear address in IP then, so the
    // run loop puts IP right from it.
    std::optional<uint64_t> hook_stop;
    size_t step_hook = 0;  // the per-instruction hook, only while stepping
    int step_seen = 0;     // instructions the step hook has seen this step
    std::atomic<bool> pause_requested{false};

    std::vector<SourceSpan> spans;
    SourceMap source_map;
    uint32_t speed = 0;
    double measured_rate = 20e6;  // instructions per second of recent full-speed runs
};
