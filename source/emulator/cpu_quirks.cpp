#include "emulator/cpu_quirks.h"

#include <unicorn/unicorn.h>

#include <algorithm>

#include "emulator/cpu.h"
#include "emulator/instruction_info.h"
#include "emulator/memory_map.h"

namespace {

using Kind = CpuQuirks::Kind;

Kind kind_of(const Instruction8086& i)
{
    switch (i.opcode) {
    case 0x54: return Kind::push_sp;
    case 0xFF: return i.mod == 3 && i.reg == 6 && i.rm == 4 ? Kind::push_sp : Kind::none;
    case 0x27:
    case 0x2F:
    case 0x37:
    case 0x3F: return Kind::bcd_adjust;
    case 0xD2:
    case 0xD3: return Kind::shift_by_cl;
    case 0xF6:
    case 0xF7: return i.reg == 7 ? Kind::signed_divide : Kind::none;
    case 0x9C: return Kind::push_flags;
    // Unicorn knows FS and GS as 4 and 5, refuses 6, 7 and a MOV into CS.
    case 0x8C: return i.reg >= 4 ? Kind::segment_move : Kind::none;
    case 0x8E: return i.reg >= 4 || i.reg == 1 ? Kind::segment_move : Kind::none;
    default: return Kind::none;
    }
}

bool is_word(const Instruction8086& i)
{
    return i.opcode & 1;
}

// Whether the instruction's result is mended once it has run (by the hook on the next one).
bool mended_after(Kind kind, const Instruction8086& i)
{
    return kind == Kind::push_sp || kind == Kind::bcd_adjust || kind == Kind::shift_by_cl ||
           (kind == Kind::signed_divide && i.rep);
}

uint8_t read_cl(uc_engine* uc)
{
    uint8_t cl = 0;
    uc_reg_read(uc, UC_X86_REG_CL, &cl);
    return cl;
}

void write_cl(uc_engine* uc, uint8_t cl)
{
    uc_reg_write(uc, UC_X86_REG_CL, &cl);
}

// The offset of a hook's linear address in the code segment.
uint16_t offset_of(const Registers& r, uint64_t linear)
{
    return uint16_t(linear - uint64_t(r.cs) * 16);
}

uint16_t operand_value(const Cpu& cpu, const Instruction8086& insn, const Registers& r, bool word)
{
    if (insn.register_operand()) return register_value(r, insn.rm, word);
    uint32_t at = operand_address(insn, r);
    return word ? cpu.word_at(at) : cpu.byte_at(at);
}

}  // namespace

CpuQuirks::CpuQuirks(Cpu& cpu) : cpu_(cpu)
{
    uc_hook hook;
    uc_hook_add(cpu_.engine(), &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(&on_block), this, 1, 0);
}

uint32_t CpuQuirks::generation_of(uint64_t address, uint32_t size) const
{
    return page_generation_[(address >> 12) & 0xFF] + page_generation_[((address + size) >> 12) & 0xFF];
}

void CpuQuirks::forget(uint32_t linear, size_t size)
{
    for (uint64_t page = linear >> 12; page <= (linear + size) >> 12; ++page) ++page_generation_[page & 0xFF];
}

void CpuQuirks::on_block(uc_engine* uc, uint64_t address, uint32_t size, void* user)
{
    CpuQuirks& q = *static_cast<CpuQuirks*>(user);
    ScannedBlock& slot = q.scanned_[(address ^ address >> 12) % q.scanned_.size()];
    uint64_t key = address << 16 | (size & 0xFFFF);
    uint32_t generation = q.generation_of(address, size);
    if (slot.key == key && slot.generation == generation) return;
    slot = {key, generation};
    q.scan(address, size);
    if (q.new_watches_.empty()) return;
    // Its code was translated without the new hooks: stop before it runs.
    q.restart_at_ = address;
    uc_emu_stop(uc);
}

void CpuQuirks::scan(uint64_t address, uint32_t size)
{
    std::vector<uint8_t> bytes(size + 16);
    cpu_.read(uint32_t(address), bytes.data(), bytes.size());
    const uint8_t* previous = nullptr;
    for (size_t at = 0; at < size; at += instruction_length(bytes.data() + at, bytes.size() - at)) {
        Instruction8086 insn = decode_8086(bytes.data() + at);
        Kind kind = kind_of(insn);
        // MOV CL, n or MOV CX, n with n < 32 just before: the shift needs no mending.
        bool small_count = previous && (previous[0] == 0xB1 || previous[0] == 0xB9) && previous[1] < 32;
        uint32_t linear = uint32_t(address + at);
        if (kind != Kind::none && !(kind == Kind::shift_by_cl && small_count) && !watched_.count(linear))
            new_watches_.push_back({linear, uint32_t(linear + insn.length), mended_after(kind, insn)});
        previous = bytes.data() + at;
    }
}

void CpuQuirks::arm_new_watches()
{
    uc_engine* uc = cpu_.engine();
    uint64_t end = *restart_at_ + 1;
    for (const NewWatch& w : new_watches_) {
        uc_hook hook;
        uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&on_watched), this, w.at, w.at);
        watched_.insert(w.at);
        if (w.mended_after && after_watched_.insert(w.after).second)
            uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&on_after), this, w.after, w.after);
        end = std::max<uint64_t>(end, w.after + 1);
    }
    new_watches_.clear();
    uc_ctl_remove_cache(uc, *restart_at_, end);
}

void CpuQuirks::on_watched(uc_engine*, uint64_t address, uint32_t, void* user)
{
    static_cast<CpuQuirks*>(user)->before(address);
}

void CpuQuirks::on_after(uc_engine*, uint64_t address, uint32_t, void* user)
{
    CpuQuirks& q = *static_cast<CpuQuirks*>(user);
    if (q.pending_ && q.pending_->after == address) q.finish(true);
}

void CpuQuirks::before(uint64_t address)
{
    uc_engine* uc = cpu_.engine();
    // Decoded again each time: the program may have written other code there since.
    uint8_t bytes[16];
    cpu_.read(uint32_t(address), bytes, sizeof bytes);
    Instruction8086 insn = decode_8086(bytes);
    Kind kind = kind_of(insn);
    Pending p{uint32_t(address), uint32_t(address + insn.length), kind, insn, 0, 0, std::nullopt};
    switch (kind) {
    case Kind::push_sp: break;
    case Kind::bcd_adjust: {
        Registers r = cpu_.registers();
        p.ax = r.ax;
        p.flags = r.flags;
        break;
    }
    case Kind::shift_by_cl: {
        uint8_t cl = read_cl(uc);
        if (cl < 32) return;
        bool counter_is_operand = insn.register_operand() && insn.rm == 1;  // CL or CX
        if (counter_is_operand && insn.reg < 4) {
            // A rotate of the count itself: no count given to Unicorn leaves it whole.
            Registers r = cpu_.registers();
            RotateResult result = rotate_8086(insn.reg, is_word(insn), r.cx, cl, r.flag(flag_carry));
            r.cx = is_word(insn) ? result.value : uint16_t((r.cx & 0xFF00) | (result.value & 0xFF));
            r.set_flag(flag_carry, result.carry);
            cpu_.set_registers(r);
            continue_at(uc, r.cs, uint16_t(offset_of(r, address) + insn.length));
            return;
        }
        write_cl(uc, unmasked_count(insn.reg, is_word(insn), cl));
        if (!counter_is_operand) p.restore_cl = cl;
        break;
    }
    case Kind::signed_divide: {
        Registers r = cpu_.registers();
        r.ip = offset_of(r, address);
        if (divide_faults(7, is_word(insn), r, operand_value(cpu_, insn, r, is_word(insn)))) {
            // Unicorn divides where the 8086 refuses a quotient of -128 or -32768.
            cpu_.set_cs_ip(r.cs, r.ip);
            cpu_.take_divide_error(insn.length);
            continue_at(uc, cpu_.cs(), cpu_.ip());
            return;
        }
        if (!insn.rep) return;
        break;
    }
    case Kind::push_flags: {
        // A POPF or IRET may have cleared bits 12-14 in Unicorn: PUSHF shows them set.
        uint16_t flags = 0;
        uc_reg_read(uc, UC_X86_REG_FLAGS, &flags);
        if ((flags & kFlagsAlwaysSet) != kFlagsAlwaysSet) cpu_.set_flags(flags);
        return;
    }
    case Kind::segment_move: {
        Registers r = cpu_.registers();
        uint16_t& segment = segment_register(r, insn.reg);
        if (insn.opcode == 0x8E) segment = operand_value(cpu_, insn, r, true);
        else if (!insn.register_operand()) cpu_.write_word(operand_address(insn, r), segment);
        else word_register(r, insn.rm) = segment;
        cpu_.set_registers(r);
        continue_at(uc, r.cs, uint16_t(offset_of(r, address) + insn.length));
        return;
    }
    case Kind::none: return;
    }
    // Code written over a watched one may want a mending its scan did not hook: let it be.
    if (!after_watched_.count(p.after)) return restore_count(p);
    pending_ = p;
}

void CpuQuirks::continue_at(uc_engine* uc, uint16_t cs, uint16_t ip)
{
    // Unicorn runs the hooked instruction whatever IP a code hook writes: stop before it.
    continue_at_ = {cs, ip};
    uc_emu_stop(uc);
}

void CpuQuirks::restore_count(const Pending& p)
{
    if (p.restore_cl) write_cl(cpu_.engine(), *p.restore_cl);
}

void CpuQuirks::finish(bool executed)
{
    Pending p = *pending_;
    pending_.reset();
    restore_count(p);
    if (!executed) return;
    // Only the registers the instruction changed are written: a write of IP here would make
    // Unicorn translate the code again.
    uc_engine* uc = cpu_.engine();
    Registers r = cpu_.registers();
    switch (p.kind) {
    case Kind::push_sp: cpu_.write_word(linear_address(r.ss, r.sp), r.sp); return;
    case Kind::bcd_adjust: {
        AdjustResult result = bcd_adjust(p.insn.opcode, p.ax, p.flags);
        // AAA and AAS leave SF, ZF and PF undefined: Unicorn's stay.
        uint16_t defined = p.insn.opcode == 0x37 || p.insn.opcode == 0x3F
                               ? uint16_t(flag_carry | flag_auxiliary)
                               : uint16_t(flag_carry | flag_auxiliary | flag_sign | flag_zero | flag_parity);
        uc_reg_write(uc, UC_X86_REG_AX, &result.ax);
        cpu_.set_flags(uint16_t((r.flags & ~defined) | (result.flags & defined)));
        return;
    }
    case Kind::signed_divide: {
        // REP in front of IDIV makes the 8086 negate the quotient.
        uint16_t ax = is_word(p.insn) ? uint16_t(-r.ax) : uint16_t((r.ax & 0xFF00) | uint8_t(-r.ax));
        uc_reg_write(uc, UC_X86_REG_AX, &ax);
        return;
    }
    default: return;
    }
}

bool CpuQuirks::settle_after_run()
{
    if (pending_) {
        // A stop in a hook leaves the linear address in EIP; otherwise CS:IP tells.
        uint32_t eip = 0;
        uc_reg_read(cpu_.engine(), UC_X86_REG_EIP, &eip);
        uint32_t here = linear_address(cpu_.cs(), uint16_t(eip));
        finish(eip != pending_->at && here != (pending_->at & 0xFFFFF));
    }
    if (continue_at_) {
        cpu_.set_cs_ip(continue_at_->first, continue_at_->second);
        continue_at_.reset();
        return true;
    }
    if (!restart_at_) return false;
    arm_new_watches();
    Registers r = cpu_.registers();
    cpu_.set_cs_ip(r.cs, offset_of(r, *restart_at_));
    restart_at_.reset();
    return true;
}
