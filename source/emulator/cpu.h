#pragma once
// The thin layer over Unicorn: one 8086 in 16-bit real mode with its memory, registers read
// and written as a whole, and the real-mode interrupt entry (Unicorn hands INT to a hook
// instead of going through the vector table, so the machine does it here).
//
// Unicorn emulates a later x86; where the 8086 differs the CPU mends it here, around Unicorn:
// 20 address lines (FFFF:0010 is 0000:0000), divide errors (cpu_divide.cpp) and the
// instructions of cpu_quirks.cpp (PUSH SP, shifts by CL >= 32, BCD adjusts, IDIV's smallest
// quotient, FLAGS bits 12-15 that always read 1).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "emulator/registers.h"

struct uc_struct;
struct uc_context;
class CpuQuirks;

// pc: the PC's memory map, where the adapter ROM space C0000-EFFFF holds nothing to run;
// flat: 1 MiB of RAM everywhere (what the single-step test suite assumes).
enum class MemoryLayout { pc, flat };

class Cpu {
public:
    explicit Cpu(MemoryLayout layout = MemoryLayout::pc);
    ~Cpu();
    Cpu(const Cpu&) = delete;
    Cpu& operator=(const Cpu&) = delete;

    uc_struct* engine() const { return uc_; }
    bool ok() const { return uc_ != nullptr; }

    Registers registers() const;
    void set_registers(const Registers& r);
    uint16_t ip() const;
    uint16_t cs() const;
    uint16_t flags() const;
    void set_flags(uint16_t flags);
    void set_cs_ip(uint16_t cs, uint16_t ip);

    uint8_t byte_at(uint32_t linear) const;
    uint16_t word_at(uint32_t linear) const;
    void read(uint32_t linear, uint8_t* out, size_t size) const;
    void write(uint32_t linear, const uint8_t* bytes, size_t size);
    void write_byte(uint32_t linear, uint8_t value) { write(linear, &value, 1); }
    void write_word(uint32_t linear, uint16_t value);

    // Pushes FLAGS, CS and IP, clears IF and TF, and continues at the vector's address.
    void enter_interrupt(uint8_t vector);
    // An interrupt Unicorn reports to its hook (INT n, INT3, INTO or a CPU exception), taken
    // as the 8086 takes it: a divide error returns past the dividing instruction.
    void take_interrupt(uint32_t number);
    // INT 0 for the dividing instruction of `length` bytes at CS:IP, returning past it.
    void take_divide_error(uint8_t length);
    // CS:IP of the instruction of the last divide error, for the default handler's message.
    std::optional<std::pair<uint16_t, uint16_t>> last_divide_error() const { return divide_error_at_; }

    // Runs from CS:IP until a hook stops it, HLT or a fault. Returns "" or Unicorn's
    // description of the fault, or kCoreGaveUp (cpu_guard.h).
    std::string run();
    // Runs the one instruction at CS:IP (a REP string instruction to its end, an interrupt
    // into its handler's first instruction); "" or the fault.
    std::string run_one_instruction();
    static constexpr const char* kCoreGaveUp = "the CPU core gave up translating the code";
    // Ends every translated block before this linear address, so runs stop there
    // (cpu_guard.cpp; for the one instruction the core cannot translate).
    void stop_before(uint32_t linear);
    void request_stop();
    // For a CPU with no PC around it (the test suite's): every interrupt goes through the
    // vector table by take_interrupt, and IN reads FFh, as from a bus with nothing on it.
    // The machine has hooks of its own for its services and devices.
    void run_without_pc();

    struct OneStep;

private:
    std::string run_until(uint64_t end);
    bool divide_fault_here() const;
    void forget_exception_state();

    uc_struct* uc_ = nullptr;
    std::unique_ptr<uint8_t[], void (*)(void*)> ram_;
    uc_context* clean_context_ = nullptr;  // exception bookkeeping as after power-on
    std::unique_ptr<CpuQuirks> quirks_;
    std::unique_ptr<OneStep> one_step_;
    std::optional<std::pair<uint16_t, uint16_t>> divide_error_at_;
    std::optional<uint32_t> untranslatable_;  // stop_before's address
};
