// tarnwick-run: runs a built program in the emulator without a window.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/run_options.h"
#include "emulator/cp437.h"
#include "emulator/machine.h"
#include "emulator/sound_recording.h"

namespace {

// The codes sit at the top of the range, so 0 to 249 pass through as the program's own exit code.
// This one also reports a --wav file that could not be written.
constexpr int kUsage = 250;
constexpr int kHalted = 251;
constexpr int kNoKeyLeft = 252;
constexpr int kLimitReached = 253;
constexpr int kStoppedByError = 254;
constexpr int kCannotLoad = 255;
// An untraced program comes back to the loop at least this often, so its output appears and its
// sound is collected even when it never stops by itself.
constexpr uint64_t kSlice = 1'000'000;

// The program's output is written by size, since it may hold NUL bytes, and flushed before the
// notices, so the two keep their order when both streams go to one terminal.
void flush_output(Machine& m)
{
    std::string out = m.take_output();
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    for (const std::string& notice : m.take_notices()) std::fprintf(stderr, "tarnwick-run: %s\n", notice.c_str());
}

void print_screen(const Machine& m)
{
    if (m.video_mode() != kTextMode) {
        std::printf("(the screen is in graphics mode %02Xh, 320x200: not shown as text)\n", m.video_mode());
        return;
    }
    TextScreen screen = m.text_screen();
    for (int row = 0; row < kTextRows; ++row) {
        std::string line = screen.row_text(row);
        // The length is given because a plain literal would end at the NUL and leave only the
        // space to trim. A row of nothing but blanks becomes an empty line, so the row count stays
        // the same.
        size_t end = line.find_last_not_of(std::string(" \0", 2));
        line = end == std::string::npos ? "" : line.substr(0, end + 1);
        std::printf("%s\n", cp437_to_utf8(line).c_str());
    }
}

// Called before the step, so the registers shown are those the instruction starts with.
void trace_line(const Machine& m)
{
    Registers r = m.registers();
    DisassembledInstruction d = m.disassemble(r.cs, r.ip, 1).front();
    std::string bytes;
    for (uint8_t b : d.bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        bytes += hex;
    }
    std::fprintf(stderr,
                 "%04X:%04X  %-14s %-28s AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X BP=%04X SP=%04X "
                 "DS=%04X ES=%04X SS=%04X FL=%04X\n",
                 r.cs, r.ip, bytes.c_str(), d.text.c_str(), r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.bp, r.sp, r.ds, r.es,
                 r.ss, r.flags);
}

StopInfo advance(Machine& m, const RunCommand& cmd)
{
    // The min keeps the unsigned subtraction from wrapping once the count has passed the limit.
    // With a limit of 2,500,000 the untraced slices are at most 1,000,000, 1,000,000 and 500,000.
    uint64_t left = cmd.max_instructions - std::min(cmd.max_instructions, m.instruction_count());
    if (!cmd.trace) return m.run(std::min(left, kSlice));
    trace_line(m);
    return m.step();
}

// Runs to the end, the limit or a stop; returns the exit status.
int run_program(Machine& m, const RunCommand& cmd, SoundRecording* sound)
{
    for (;;) {
        if (sound) sound->collect();
        // Tested before advancing, so the machine is never asked to run zero instructions. A
        // program that exits on its very last allowed instruction still returns its own code,
        // because its stop is handled first.
        if (m.instruction_count() >= cmd.max_instructions) {
            flush_output(m);
            std::fprintf(stderr, "tarnwick-run: the limit of %llu instructions was reached\n",
                         static_cast<unsigned long long>(cmd.max_instructions));
            return kLimitReached;
        }
        StopInfo s = advance(m, cmd);
        // Flushed before the stop is looked at, so the last output comes ahead of the message and
        // is not lost on return.
        flush_output(m);
        switch (s.kind) {
        case StopKind::exited: return s.exit_code;
        case StopKind::waiting_for_key:
            std::fprintf(stderr, "tarnwick-run: the program waits for a key and none is left (at %04X:%04X)\n", s.cs,
                         s.ip);
            return kNoKeyLeft;
        case StopKind::halted: std::fprintf(stderr, "tarnwick-run: %s\n", s.message.c_str()); return kHalted;
        case StopKind::error:
        case StopKind::not_loaded:
            std::fprintf(stderr, "tarnwick-run: %s\n", s.message.c_str());
            return kStoppedByError;
        default: break;  // a slice, a step or an INT 3 breakpoint: go on
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    ParsedRunCommand parsed = parse_run_command(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.command) {
        std::fprintf(stderr, "tarnwick-run: %s\n%s", parsed.error.c_str(), kRunUsage);
        return kUsage;
    }
    const RunCommand& cmd = *parsed.command;
    if (cmd.help) {
        std::fputs(kRunUsage, stdout);
        return 0;
    }
    if (cmd.version) {
        std::printf("tarnwick-run %s\n", TARNWICK_VERSION);
        return 0;
    }
    Machine m;
    LoadOptions options;
    options.accept_binf_defaults = cmd.binf_defaults;
    LoadResult loaded = m.load_file(cmd.program, options);
    if (!loaded.ok) {
        std::fprintf(stderr, "tarnwick-run: %s\n", loaded.message.c_str());
        if (loaded.binf_defaults_offered) std::fprintf(stderr, "tarnwick-run: --binf-defaults runs it with them\n");
        return kCannotLoad;
    }
    for (const std::string& w : loaded.warnings) std::fprintf(stderr, "tarnwick-run: warning: %s\n", w.c_str());
    // The whole script is queued before the first instruction runs.
    for (const ScriptedKey& k : cmd.keys) m.push_key(k.ascii, k.scan);
    m.end_when_keys_run_out(true);
    // Declared after the machine it records, so it is destroyed first.
    std::optional<SoundRecording> sound;
    if (!cmd.wav.empty()) sound.emplace(m);
    int status = run_program(m, cmd, sound ? &*sound : nullptr);
    // The screen is printed however the run ended, also after an error or at the limit.
    if (cmd.screen) print_screen(m);
    if (sound) {
        std::string error = sound->write(cmd.wav);
        if (!error.empty()) {
            std::fprintf(stderr, "tarnwick-run: %s\n", error.c_str());
            // A failed recording replaces the program's status: an exit code of 0 becomes 250.
            status = kUsage;
        }
    }
    return status;
}
