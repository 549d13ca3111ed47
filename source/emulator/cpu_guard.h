#pragma once
// Unicorn's translator aborts the whole process on a few encodings it cannot handle (CALL FAR
// and JMP FAR with a register operand, FF /3 and FF /5 with mod 11, which no 8086 program can
// mean but data run as code holds). A run of the CPU traps that abort, so the machine ends the
// program with a message and goes on with a fresh core instead of taking the IDE down.
#include <cstdint>

struct uc_struct;

// uc_emu_start with the abort trapped: false when the core aborted (the engine must not run
// again, though its registers and memory can still be read); otherwise error holds its result.
bool start_trapping_aborts(uc_struct* uc, uint64_t begin, uint64_t end, int& error);
