#include "emulator/cpu.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "emulator/cpu_8086.h"
#include "emulator/cpu_guard.h"
#include "emulator/cpu_quirks.h"
#include "emulator/instruction_info.h"
#include "emulator/memory_map.h"

namespace {

// Register ids in the order of the Registers fields.
constexpr int kRegisterIds[] = {
    UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CX, UC_X86_REG_DX, UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_BP,
    UC_X86_REG_SP, UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS, UC_X86_REG_IP, UC_X86_REG_FLAGS,
};
constexpr int kRegisterCount = sizeof kRegisterIds / sizeof kRegisterIds[0];

uint16_t* fields(Registers& r)
{
    static_assert(sizeof(Registers) == kRegisterCount * sizeof(uint16_t));
    return &r.ax;
}

uint16_t read16(uc_engine* uc, int id)
{
    uint16_t v = 0;
    uc_reg_read(uc, id, &v);
    return v;
}

void write16(uc_engine* uc, int id, uint16_t v)
{
    uc_reg_write(uc, id, &v);
}

void on_interrupt(uc_engine*, uint32_t number, void* user)
{
    static_cast<Cpu*>(user)->take_interrupt(number);
}

uint32_t open_bus(uc_engine*, uint32_t, int size, void*)
{
    return size == 1 ? 0xFF : 0xFFFF;
}

bool is_string_instruction(uint8_t opcode)
{
    return (opcode >= 0xA4 && opcode <= 0xA7) || (opcode >= 0xAA && opcode <= 0xAF);
}

}  // namespace

// The instruction run_one_instruction runs: the hook stops at the first instruction after it.
struct Cpu::OneStep {
    uc_engine* uc = nullptr;
    uint64_t start = 0;
    bool started = false;
    bool repeats = false;  // a REP string instruction comes back to itself per element
    std::optional<uint64_t> stopped_at;

    static void on_code(uc_engine* uc, uint64_t address, uint32_t, void* user)
    {
        OneStep& s = *static_cast<OneStep*>(user);
        if (s.stopped_at) return;
        if (address == s.start && (!s.started || s.repeats)) {
            s.started = true;
            return;
        }
        s.stopped_at = address;
        uc_emu_stop(uc);
    }
};

Cpu::Cpu(MemoryLayout layout) : ram_(static_cast<uint8_t*>(std::aligned_alloc(0x1000, kMemoryTop)), &std::free)
{
    if (!ram_ || uc_open(UC_ARCH_X86, UC_MODE_16, &uc_) != UC_ERR_OK) {
        uc_ = nullptr;
        return;
    }
    std::memset(ram_.get(), 0, kMemoryTop);
    uint8_t* ram = ram_.get();
    if (layout == MemoryLayout::flat) {
        uc_mem_map_ptr(uc_, 0, kMemoryTop, UC_PROT_ALL, ram);
    } else {
        // RAM and video are plain memory; the adapter ROM space holds nothing and may not be
        // executed, so a jump there is a fault rather than a slide through empty bytes.
        uc_mem_map_ptr(uc_, 0, kNoMemoryStart, UC_PROT_ALL, ram);
        uc_mem_map_ptr(uc_, kNoMemoryStart, kRomStart - kNoMemoryStart, UC_PROT_READ | UC_PROT_WRITE,
                       ram + kNoMemoryStart);
        uc_mem_map_ptr(uc_, kRomStart, kMemoryTop - kRomStart, UC_PROT_ALL, ram + kRomStart);
    }
    // The 8086 has 20 address lines: what FFFF:0010 and up reach is the first 64 KiB again.
    uc_mem_map_ptr(uc_, kMemoryTop, kMappedTop - kMemoryTop, UC_PROT_ALL, ram);
    uc_context_alloc(uc_, &clean_context_);
    uc_context_save(uc_, clean_context_);
    quirks_ = std::make_unique<CpuQuirks>(*this);
    set_flags(0x0002);
}

Cpu::~Cpu()
{
    quirks_.reset();
    if (clean_context_) uc_context_free(clean_context_);
    if (uc_) uc_close(uc_);
}

Registers Cpu::registers() const
{
    Registers r;
    uint16_t* out = fields(r);
    void* targets[kRegisterCount];
    for (int i = 0; i < kRegisterCount; ++i) targets[i] = &out[i];
    // Unicorn writes as many bytes as the register has: 2 for each of these.
    uc_reg_read_batch(uc_, const_cast<int*>(kRegisterIds), targets, kRegisterCount);
    r.flags |= kFlagsAlwaysSet;
    return r;
}

void Cpu::set_registers(const Registers& r)
{
    Registers copy = r;
    copy.flags |= kFlagsAlwaysSet;
    uint16_t* in = fields(copy);
    void* values[kRegisterCount];
    for (int i = 0; i < kRegisterCount; ++i) values[i] = &in[i];
    // CS before IP: the code segment's base must be in place when IP is set.
    uc_reg_write_batch(uc_, const_cast<int*>(kRegisterIds), values, kRegisterCount);
}

uint16_t Cpu::ip() const
{
    return read16(uc_, UC_X86_REG_IP);
}
uint16_t Cpu::cs() const
{
    return read16(uc_, UC_X86_REG_CS);
}
uint16_t Cpu::flags() const
{
    return read16(uc_, UC_X86_REG_FLAGS) | kFlagsAlwaysSet;
}
void Cpu::set_flags(uint16_t flags)
{
    // Unicorn keeps bit 15 as written; bits 12-14 (IOPL and NT) change nothing in real mode.
    write16(uc_, UC_X86_REG_FLAGS, flags | kFlagsAlwaysSet);
}

void Cpu::set_cs_ip(uint16_t cs, uint16_t ip)
{
    write16(uc_, UC_X86_REG_CS, cs);
    write16(uc_, UC_X86_REG_IP, ip);
}

void Cpu::read(uint32_t linear, uint8_t* out, size_t size) const
{
    for (size_t done = 0; done < size;) {
        uint32_t at = (linear + uint32_t(done)) & (kMemoryTop - 1);
        size_t run = std::min<size_t>(size - done, kMemoryTop - at);
        std::memcpy(out + done, ram_.get() + at, run);
        done += run;
    }
}

void Cpu::write(uint32_t linear, const uint8_t* bytes, size_t size)
{
    // Through Unicorn, which drops the code it translated from the bytes written.
    for (size_t done = 0; done < size;) {
        uint32_t at = (linear + uint32_t(done)) & (kMemoryTop - 1);
        size_t run = std::min<size_t>(size - done, kMemoryTop - at);
        uc_mem_write(uc_, at, bytes + done, run);
        quirks_->forget(at, run);
        done += run;
    }
}

uint8_t Cpu::byte_at(uint32_t linear) const
{
    uint8_t b = 0;
    read(linear, &b, 1);
    return b;
}

uint16_t Cpu::word_at(uint32_t linear) const
{
    return uint16_t(byte_at(linear) | byte_at((linear + 1) & 0xFFFFF) << 8);
}

void Cpu::write_word(uint32_t linear, uint16_t value)
{
    write_byte(linear, uint8_t(value));
    write_byte((linear + 1) & 0xFFFFF, uint8_t(value >> 8));
}

void Cpu::enter_interrupt(uint8_t vector)
{
    Registers r = registers();
    auto push = [&](uint16_t v) {
        r.sp = uint16_t(r.sp - 2);
        write_word(linear_address(r.ss, r.sp), v);
    };
    push(r.flags);  // bits 12-15 set, as registers() reads them
    push(r.cs);
    push(r.ip);
    write16(uc_, UC_X86_REG_SP, r.sp);
    set_flags(uint16_t(r.flags & ~(flag_interrupt | flag_trap)));
    set_cs_ip(word_at(vector * 4u + 2), word_at(vector * 4u));
}

std::string Cpu::run()
{
    // The end address lies outside the address space: only hooks, faults and HLT stop it.
    return run_until(0xFFFFFFFF);
}

std::string Cpu::run_until(uint64_t end)
{
    if (untranslatable_) {
        // The exits replace the end address: both go in the list.
        uint64_t exits[] = {*untranslatable_, end};
        uc_ctl_set_exits(uc_, exits, end == 0xFFFFFFFF ? 1 : 2);
    }
    int err = UC_ERR_OK;
    do {
        uint64_t begin = uint64_t(cs()) * 16 + ip();  // Unicorn subtracts CS * 16 again
        if (!start_trapping_aborts(uc_, begin, end, err)) return kCoreGaveUp;
    } while (quirks_->settle_after_run() && err == UC_ERR_OK);
    return err == UC_ERR_OK ? std::string() : std::string(uc_strerror(uc_err(err)));
}

std::string Cpu::run_one_instruction()
{
    if (!one_step_) {
        one_step_ = std::make_unique<OneStep>();
        one_step_->uc = uc_;
        uc_hook hook;
        uc_hook_add(uc_, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&OneStep::on_code), one_step_.get(), 1, 0);
        uc_ctl_remove_cache(uc_, 0, kMappedTop);
    }
    Registers r = registers();
    uint8_t bytes[16];
    read(linear_address(r.cs, r.ip), bytes, sizeof bytes);
    Instruction8086 insn = decode_8086(bytes);
    OneStep& s = *one_step_;
    s.start = uint64_t(r.cs) * 16 + r.ip;
    s.started = false;
    s.repeats = insn.rep && is_string_instruction(insn.opcode);
    s.stopped_at.reset();
    // Ending the translation after it keeps a write to the bytes that follow from making
    // Unicorn start the instruction again, as it does when code it is running changes.
    std::string error = run_until(s.start + instruction_length(bytes, sizeof bytes));
    // A stop in a code hook leaves the linear address in IP.
    if (s.stopped_at) set_cs_ip(cs(), uint16_t(*s.stopped_at - uint64_t(cs()) * 16));
    return error;
}

void Cpu::request_stop()
{
    uc_emu_stop(uc_);
}

void Cpu::run_without_pc()
{
    uc_hook hook;
    uc_hook_add(uc_, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&on_interrupt), this, 1, 0);
    uc_hook_add(uc_, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&open_bus), nullptr, 1, 0, UC_X86_INS_IN);
}
