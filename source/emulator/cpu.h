#pragma once
// The thin layer over Unicorn: one 8086 in 16-bit real mode with its memory, registers read
// and written as a whole, and the real-mode interrupt entry (Unicorn hands INT to a hook
// instead of going through the vector table, so the machine does it here).
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/registers.h"

struct uc_struct;

class Cpu {
public:
    Cpu();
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

    // Runs from CS:IP until a hook stops it, HLT or a fault. Returns "" or Unicorn's
    // description of the fault, or kCoreGaveUp (cpu_guard.h).
    std::string run();
    static constexpr const char* kCoreGaveUp = "the CPU core gave up translating the code";
    // Ends every translated block before this linear address, so runs stop there
    // (cpu_guard.cpp; for the one instruction the core cannot translate).
    void stop_before(uint32_t linear);
    void request_stop();

private:
    uc_struct* uc_ = nullptr;
};
