#include "emulator/cpu.h"

#include <unicorn/unicorn.h>

#include "emulator/cpu_guard.h"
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

}  // namespace

Cpu::Cpu()
{
    if (uc_open(UC_ARCH_X86, UC_MODE_16, &uc_) != UC_ERR_OK) {
        uc_ = nullptr;
        return;
    }
    // RAM and video are plain memory; the adapter ROM space holds nothing and may not be
    // executed, so a jump there is a fault rather than a slide through empty bytes.
    uc_mem_map(uc_, 0, kNoMemoryStart, UC_PROT_ALL);
    uc_mem_map(uc_, kNoMemoryStart, kRomStart - kNoMemoryStart, UC_PROT_READ | UC_PROT_WRITE);
    uc_mem_map(uc_, kRomStart, kMappedTop - kRomStart, UC_PROT_ALL);
}

Cpu::~Cpu()
{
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
    return r;
}

void Cpu::set_registers(const Registers& r)
{
    Registers copy = r;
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
    return read16(uc_, UC_X86_REG_FLAGS);
}
void Cpu::set_flags(uint16_t flags)
{
    write16(uc_, UC_X86_REG_FLAGS, flags);
}

void Cpu::set_cs_ip(uint16_t cs, uint16_t ip)
{
    write16(uc_, UC_X86_REG_CS, cs);
    write16(uc_, UC_X86_REG_IP, ip);
}

void Cpu::read(uint32_t linear, uint8_t* out, size_t size) const
{
    // Byte by byte only where the request crosses the end of the address space.
    if (linear + size <= kMappedTop) {
        uc_mem_read(uc_, linear, out, size);
        return;
    }
    for (size_t i = 0; i < size; ++i) uc_mem_read(uc_, (linear + i) % kMappedTop, out + i, 1);
}

void Cpu::write(uint32_t linear, const uint8_t* bytes, size_t size)
{
    if (linear + size <= kMappedTop) {
        uc_mem_write(uc_, linear, bytes, size);
        return;
    }
    for (size_t i = 0; i < size; ++i) uc_mem_write(uc_, (linear + i) % kMappedTop, bytes + i, 1);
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
    push(r.flags);
    push(r.cs);
    push(r.ip);
    write16(uc_, UC_X86_REG_SP, r.sp);
    set_flags(uint16_t(r.flags & ~(flag_interrupt | flag_trap)));
    set_cs_ip(word_at(vector * 4u + 2), word_at(vector * 4u));
}

std::string Cpu::run()
{
    uint64_t begin = uint64_t(cs()) * 16 + ip();  // Unicorn subtracts CS * 16 again
    // The end address lies outside the address space: only hooks, faults and HLT stop it.
    int err = UC_ERR_OK;
    if (!start_trapping_aborts(uc_, begin, err)) return kCoreGaveUp;
    return err == UC_ERR_OK ? std::string() : std::string(uc_strerror(uc_err(err)));
}

void Cpu::request_stop()
{
    uc_emu_stop(uc_);
}
