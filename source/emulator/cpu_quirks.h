#pragma once
// The instructions where Unicorn (a later x86) and the 8086 part ways, mended one by one:
// PUSH SP (the 8086 pushes the new SP), shifts and rotates by CL >= 32 (no 5-bit mask on the
// 8086), DAA/DAS/AAA/AAS (the 8086's adjustments), IDIV (a quotient of -128 or -32768 is a
// divide error; REP in front negates the quotient), PUSHF (bits 12-15 set) and MOV to or from
// a segment register with ModRM reg 4-7 or MOV CS (the 8086 reads two bits of reg).
//
// Each block is read when it first runs; an exact-address hook goes on each such instruction
// and on the one after it (where a result is mended), so all other code runs without hooks.
// A block that brings new hooks is stopped before it runs and translated again.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "emulator/cpu_8086.h"

class Cpu;
struct uc_struct;

class CpuQuirks {
public:
    explicit CpuQuirks(Cpu& cpu);
    CpuQuirks(const CpuQuirks&) = delete;
    CpuQuirks& operator=(const CpuQuirks&) = delete;

    // After each start of the CPU: finishes (or takes back) the instruction being mended and
    // arms the hooks of a new block. True when the run only stopped for that: go on.
    bool settle_after_run();
    // The host wrote memory there: blocks on those pages are read again when they run.
    void forget(uint32_t linear, size_t size);

    enum class Kind { none, push_sp, bcd_adjust, shift_by_cl, signed_divide, push_flags, segment_move };

private:
    struct Pending {
        uint32_t at = 0, after = 0;
        Kind kind = Kind::none;
        Instruction8086 insn;
        uint16_t ax = 0, flags = 0;
        std::optional<uint8_t> restore_cl;
    };
    struct NewWatch {
        uint32_t at, after;
        bool mended_after;
    };
    struct ScannedBlock {
        uint64_t key = UINT64_MAX;
        uint32_t generation = 0;
    };

    static void on_block(uc_struct* uc, uint64_t address, uint32_t size, void* user);
    static void on_watched(uc_struct* uc, uint64_t address, uint32_t size, void* user);
    static void on_after(uc_struct* uc, uint64_t address, uint32_t size, void* user);

    void scan(uint64_t address, uint32_t size);
    void arm_new_watches();
    void before(uint64_t address);
    void finish(bool executed);
    void restore_count(const Pending& p);
    void continue_at(uc_struct* uc, uint16_t cs, uint16_t ip);
    uint32_t generation_of(uint64_t address, uint32_t size) const;

    Cpu& cpu_;
    std::array<ScannedBlock, 4096> scanned_{};
    std::array<uint32_t, 256> page_generation_{};  // 4 KiB pages of the 1 MiB
    std::set<uint32_t> watched_, after_watched_;
    std::vector<NewWatch> new_watches_;
    std::optional<uint64_t> restart_at_;
    std::optional<Pending> pending_;
    std::optional<std::pair<uint16_t, uint16_t>> continue_at_;  // CS:IP after a mended instruction
};
