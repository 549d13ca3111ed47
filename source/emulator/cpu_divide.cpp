// Divide errors as the 8086 takes them. Unicorn reports one to the interrupt hook with IP on
// the dividing instruction (a later x86 returns there); the 8086 returns past it. Unicorn also
// keeps the exception in flight as a later x86 does until its own interrupt entry, which the
// hook replaces: the second divide error would come as a double fault (vector 8) and the third
// end the run, so that bookkeeping is put back to its power-on state each time.
#include <unicorn/unicorn.h>

#include "emulator/cpu.h"
#include "emulator/cpu_8086.h"

namespace {

// Everything a real-mode program can change; the rest of the state is as at power-on.
constexpr int kCarriedRegisters[] = {
    UC_X86_REG_EAX, UC_X86_REG_EBX, UC_X86_REG_ECX, UC_X86_REG_EDX, UC_X86_REG_ESI, UC_X86_REG_EDI,
    UC_X86_REG_EBP, UC_X86_REG_ESP, UC_X86_REG_CS,  UC_X86_REG_DS,  UC_X86_REG_ES,  UC_X86_REG_SS,
    UC_X86_REG_FS,  UC_X86_REG_GS,  UC_X86_REG_EIP, UC_X86_REG_EFLAGS, UC_X86_REG_FPCW, UC_X86_REG_FPSW,
    UC_X86_REG_FPTAG, UC_X86_REG_ST0, UC_X86_REG_ST1, UC_X86_REG_ST2, UC_X86_REG_ST3, UC_X86_REG_ST4,
    UC_X86_REG_ST5, UC_X86_REG_ST6, UC_X86_REG_ST7,
};
constexpr int kCarriedCount = sizeof kCarriedRegisters / sizeof kCarriedRegisters[0];

}  // namespace

void Cpu::forget_exception_state()
{
    uint8_t values[kCarriedCount][16] = {};
    void* slots[kCarriedCount];
    for (int i = 0; i < kCarriedCount; ++i) slots[i] = values[i];
    int* ids = const_cast<int*>(kCarriedRegisters);
    uc_reg_read_batch(uc_, ids, slots, kCarriedCount);
    uc_context_restore(uc_, clean_context_);
    uc_reg_write_batch(uc_, ids, slots, kCarriedCount);
}

bool Cpu::divide_fault_here() const
{
    Registers r = registers();
    uint8_t bytes[16];
    read(linear_address(r.cs, r.ip), bytes, sizeof bytes);
    Instruction8086 insn = decode_8086(bytes);
    if (insn.opcode == 0xD4) return insn.immediate == 0;  // AAM 0
    if ((insn.opcode != 0xF6 && insn.opcode != 0xF7) || insn.reg < 6) return false;
    // Right after INT 0 (which Unicorn reports with IP past it) the division may not fault.
    bool word = insn.opcode & 1;
    uint16_t divisor = insn.register_operand() ? register_value(r, insn.rm, word)
                       : word                  ? word_at(operand_address(insn, r))
                                               : byte_at(operand_address(insn, r));
    return divide_faults(insn.reg, word, r, divisor);
}

void Cpu::take_divide_error(uint8_t length)
{
    uint16_t at = ip();
    divide_error_at_ = {cs(), at};
    set_cs_ip(cs(), uint16_t(at + length));
    enter_interrupt(0);
}

void Cpu::take_interrupt(uint32_t number)
{
    if (number != 0 || !divide_fault_here()) return enter_interrupt(uint8_t(number));
    forget_exception_state();
    uint8_t bytes[16];
    read(linear_address(cs(), ip()), bytes, sizeof bytes);
    take_divide_error(decode_8086(bytes).length);
}
