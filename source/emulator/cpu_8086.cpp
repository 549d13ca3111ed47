/*
 * Works out 8086 results from plain values, without touching a CPU: callers pass registers, flags
 * and operands and get the answer back. decode_8086 splits an instruction into the fields that
 * operand_address and the register lookups take, and the arithmetic functions then judge a
 * division, adjust BCD digits, or rotate and choose shift counts. No state is kept between calls.
 */
#include "emulator/cpu_8086.h"

#include <bit>

namespace {

bool is_segment_prefix(uint8_t b)
{
    return b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E;
}

// Opcodes with a ModRM byte among those the corrections decode (the rest need none).
bool has_modrm(uint8_t opcode)
{
    return opcode == 0xD2 || opcode == 0xD3 || opcode == 0xF6 || opcode == 0xF7 || opcode == 0xFF ||
           opcode == 0x8C || opcode == 0x8E;
}

uint16_t set_if(uint16_t flags, uint16_t bit, bool on)
{
    return on ? uint16_t(flags | bit) : uint16_t(flags & ~bit);
}

// SF, ZF and PF of a byte result.
uint16_t result_flags(uint16_t flags, uint8_t value)
{
    flags = set_if(flags, flag_sign, value & 0x80);
    flags = set_if(flags, flag_zero, value == 0);
    return set_if(flags, flag_parity, std::popcount(value) % 2 == 0);
}

}  // namespace

Instruction8086 decode_8086(const uint8_t* bytes)
{
    Instruction8086 insn;
    size_t at = 0;
    // The 8086 takes any number of prefixes; the last segment override wins.
    for (; at < 15; ++at) {
        uint8_t b = bytes[at];
        // Bits 3 and 4 of the prefix are the segment number: 26h gives 0 (ES), 2Eh 1, 36h 2 and
        // 3Eh 3.
        if (is_segment_prefix(b)) insn.segment_override = (b >> 3) & 3;
        else if (b == 0xF2 || b == 0xF3) insn.rep = true;
        else if (b != 0xF0) break;
    }
    insn.opcode = bytes[at++];
    if (has_modrm(insn.opcode)) {
        uint8_t modrm = bytes[at++];
        insn.has_modrm = true;
        insn.mod = modrm >> 6;
        insn.reg = (modrm >> 3) & 7;
        insn.rm = modrm & 7;
        // The displacement byte is sign-extended: FEh becomes FFFEh, which subtracts 2 once the
        // offset wraps at 16 bits.
        if (insn.mod == 1) insn.displacement = uint16_t(int8_t(bytes[at++]));
        else if (insn.mod == 2 || (insn.mod == 0 && insn.rm == 6)) {
            // Mod 0 with rm 6 is a bare 16-bit address, so it has a displacement word although mod
            // 0 otherwise has none.
            insn.displacement = uint16_t(bytes[at] | bytes[at + 1] << 8);
            at += 2;
        }
    }
    if (insn.opcode == 0xD4 || insn.opcode == 0xD5) insn.immediate = bytes[at++];
    insn.length = uint8_t(at);
    return insn;
}

uint32_t operand_address(const Instruction8086& insn, const Registers& r)
{
    static constexpr bool kUsesBp[8] = {false, false, true, true, false, false, true, false};
    // Sums are cut to 16 bits, so an offset wraps inside its segment: BX = FFFFh with SI = 2 gives
    // 0001h.
    uint16_t offset = insn.displacement;
    switch (insn.rm) {
    case 0: offset += r.bx + r.si; break;
    case 1: offset += r.bx + r.di; break;
    case 2: offset += r.bp + r.si; break;
    case 3: offset += r.bp + r.di; break;
    case 4: offset += r.si; break;
    case 5: offset += r.di; break;
    case 6: offset += insn.mod == 0 ? 0 : r.bp; break;
    default: offset += r.bx; break;
    }
    bool stack = kUsesBp[insn.rm] && !(insn.rm == 6 && insn.mod == 0);
    // An override beats the default, which is 2 (SS) for operands based on BP and 3 (DS) for the
    // others; the numbers index the array below.
    int segment = insn.segment_override >= 0 ? insn.segment_override : stack ? 2 : 3;
    const uint16_t segments[] = {r.es, r.cs, r.ss, r.ds};
    return linear_address(segments[segment], offset);
}

uint16_t& word_register(Registers& r, uint8_t number)
{
    uint16_t* words[] = {&r.ax, &r.cx, &r.dx, &r.bx, &r.sp, &r.bp, &r.si, &r.di};
    return *words[number & 7];
}

uint16_t register_value(const Registers& r, uint8_t number, bool word)
{
    Registers copy = r;
    if (word) return word_register(copy, number);
    // Byte registers 0-3 are the low halves of AX, CX, DX and BX, and 4-7 the high halves: 7 picks
    // BX and then its upper byte, BH.
    uint16_t pair = word_register(copy, number & 3);
    return number & 4 ? uint16_t(pair >> 8) : uint16_t(pair & 0xFF);
}

uint16_t& segment_register(Registers& r, uint8_t reg)
{
    uint16_t* segments[] = {&r.es, &r.cs, &r.ss, &r.ds};
    return *segments[reg & 3];
}

bool divide_faults(uint8_t reg, bool word, const Registers& r, uint16_t divisor)
{
    // Zero is refused first, since the divisions below would be undefined with it.
    if (divisor == 0) return true;
    if (reg == 6) {
        // The quotient must fit the half that receives it: AX = 0200h divided by 2 is 100h, too
        // big for a byte, and faults.
        uint32_t dividend = word ? uint32_t(r.dx) << 16 | r.ax : r.ax;
        return dividend / divisor > (word ? 0xFFFFu : 0xFFu);
    }
    // 64 bits hold even 80000000h divided by -1, which would overflow a 32-bit quotient.
    int64_t dividend = word ? int32_t(uint32_t(r.dx) << 16 | r.ax) : int16_t(r.ax);
    int64_t by = word ? int16_t(divisor) : int8_t(divisor);
    int64_t quotient = dividend / by;
    // The 8086 checks the quotient's magnitude before its sign: -128 and -32768 fail too.
    return (quotient < 0 ? -quotient : quotient) > (word ? 0x7FFF : 0x7F);
}

AdjustResult bcd_adjust(uint8_t opcode, uint16_t ax, uint16_t flags)
{
    uint8_t al = uint8_t(ax), ah = uint8_t(ax >> 8);
    bool carry = flags & flag_carry, auxiliary = flags & flag_auxiliary;
    bool low_adjust = (al & 0x0F) > 9 || auxiliary;
    bool subtract = opcode == 0x2F || opcode == 0x3F;
    if (opcode == 0x37 || opcode == 0x3F) {
        // AAA and AAS: the 8086 adjusts AL alone (no carry into AH) and then AH by one.
        if (low_adjust) {
            al = uint8_t(subtract ? al - 6 : al + 6);
            ah = uint8_t(subtract ? ah - 1 : ah + 1);
        }
        flags = set_if(set_if(flags, flag_carry, low_adjust), flag_auxiliary, low_adjust);
        // The upper digit of AL is dropped: AL = 0Fh under AAA becomes 15h, then 05h, with AH one
        // higher. SF, ZF and PF stay as given.
        return {uint16_t(ah << 8 | (al & 0x0F)), flags};
    }
    // DAA and DAS: the high digit is adjusted for an AL above 99h, or 9Fh when AF was set.
    uint8_t before = al;
    if (low_adjust) al = uint8_t(subtract ? al - 6 : al + 6);
    // Judged on AL as it was before the low adjustment. DAA of 9Ah with AF and CF clear goes to
    // A0h and then 00h with CF set; with AF set, 9Ah is not above 9Fh, so it ends at A0h with CF
    // clear.
    bool high_adjust = before > (auxiliary ? 0x9F : 0x99) || carry;
    if (high_adjust) al = uint8_t(subtract ? al - 0x60 : al + 0x60);
    flags = set_if(set_if(flags, flag_carry, high_adjust), flag_auxiliary, low_adjust);
    return {uint16_t(ah << 8 | al), result_flags(flags, al)};
}

uint8_t unmasked_count(uint8_t reg, bool word, uint8_t count)
{
    switch (reg) {
    case 0:
    // The result lies in 16..31, so it survives the 5-bit mask and is never zero: a count of 32
    // becomes 16, which is one full turn of a word or two of a byte.
    case 1: return uint8_t(16 + count % 16);  // rotates repeat every 8 or 16 steps
    case 2:
    case 3: return uint8_t(count % (word ? 17 : 9));  // through CF: every 9 or 17
    // Bit 7 of the count is passed on, but the mask drops it: 80h gives 9Fh, which still shifts by
    // 31.
    default: return uint8_t(31 | (count & 0x80));  // every bit shifted out: 31 is as far
    }
}

RotateResult rotate_8086(uint8_t reg, bool word, uint16_t value, uint8_t count, bool carry)
{
    int bits = word ? 16 : 8;
    uint32_t top = 1u << (bits - 1), mask = (1u << bits) - 1;
    uint32_t v = value & mask;
    // One bit moves per step, and a count of 0 returns the value and carry unchanged. ROL and ROR
    // feed the bit that falls out back in at the other end; RCL and RCR feed in the old carry. RCR
    // of byte 01h by 1 with carry clear gives 00h with carry set.
    for (int i = 0; i < count; ++i) {
        bool out = reg == 0 || reg == 2 ? (v & top) != 0 : (v & 1) != 0;
        bool in = reg < 2 ? out : carry;
        v = reg == 0 || reg == 2 ? ((v << 1) | in) & mask : (v >> 1) | (in ? top : 0);
        carry = out;
    }
    return {uint16_t(v), carry};
}
