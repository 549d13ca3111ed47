#pragma once
// Why a run, a step or a slice came back to the caller.
#include <cstdint>
#include <optional>
#include <string>

enum class StopKind {
    slice_done,       // the instruction budget of run() was used up; the program goes on
    step_done,        // step(), step_over() or run_to() reached its place
    breakpoint,       // CS:IP reached an armed breakpoint (not yet executed)
    paused,           // request_pause() was honoured
    waiting_for_key,  // the program waits for a key and the key queue is empty; push_key() resumes it
    exited,           // INT 20h, INT 21h AH=00h/4Ch, RET to the PSP: exit_code holds the code
    halted,           // HLT with interrupts off: nothing can ever wake the CPU
    error,            // unemulated service, CPU fault, jump into nowhere...: message says what
    not_loaded,       // nothing is loaded (or the last load failed)
};

struct StopInfo {
    StopKind kind = StopKind::not_loaded;
    std::string message;      // one line for the user, e.g. "INT 21h AH=5Bh is not emulated (at 0100:0105)"
    uint16_t cs = 0, ip = 0;  // where the CPU stands now
    int exit_code = 0;        // for exited
    // For an error or a halt: the linear address of the instruction it is about (the DIV that
    // divided by zero, the INT of a missing service, the jump that went nowhere).
    std::optional<uint32_t> culprit = std::nullopt;
    // For an error or a halt: what it means and what usually causes it, for someone learning
    // (a few sentences; empty when the message says it all).
    std::string explanation = {};

    // Whether the program can go on after this stop (run() again continues it).
    bool can_continue() const
    {
        return kind == StopKind::slice_done || kind == StopKind::step_done || kind == StopKind::breakpoint ||
               kind == StopKind::paused || kind == StopKind::waiting_for_key;
    }
};
