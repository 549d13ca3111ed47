#include "emulator/stop_explanation.h"

#include <cstdio>

#include "emulator/cpu_8086.h"

namespace {

const char* const kByteRegisters[] = {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"};
const char* const kWordRegisters[] = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};

// "1000 (03E8h)": the decimal a student thinks in, and the hex the registers show.
std::string number(int64_t value, int hex_digits)
{
    char text[48];
    const uint32_t pattern = uint32_t(value) & (hex_digits == 2 ? 0xFFu : hex_digits == 4 ? 0xFFFFu : 0xFFFFFFFFu);
    std::snprintf(text, sizeof text, "%lld (%0*Xh)", static_cast<long long>(value), hex_digits, pattern);
    return text;
}

struct Division {
    std::string instruction;    // "DIV BL"
    std::string divisor;        // "BL", "the byte in memory it names"
    std::string divisor_again;  // "BL", "that byte"
    bool word = false;
    bool is_signed = false;
};

Division division_of(const Instruction8086& insn)
{
    Division d;
    d.word = insn.opcode == 0xF7;
    d.is_signed = insn.reg == 7;
    const std::string mnemonic = d.is_signed ? "IDIV" : "DIV";
    if (insn.register_operand()) {
        d.divisor = d.word ? kWordRegisters[insn.rm] : kByteRegisters[insn.rm];
        d.divisor_again = d.divisor;
        d.instruction = mnemonic + " " + d.divisor;
    } else {
        d.divisor = d.word ? "the word in memory it names" : "the byte in memory it names";
        d.divisor_again = d.word ? "that word" : "that byte";
        d.instruction = mnemonic + (d.word ? " WORD PTR [...]" : " BYTE PTR [...]");
    }
    return d;
}

std::string divided_by_zero(const Division& d)
{
    return "Divide error: " + d.instruction + " divides " + (d.word ? "DX:AX" : "AX") + " by " + d.divisor + ", and " +
           d.divisor_again +
           " is 0. No number can be divided by zero, so the CPU raised a divide error (interrupt 0) and the "
           "program stopped. Check the divisor before dividing: compare it with 0 (CMP) and jump past the "
           "division when it is 0.";
}

std::string quotient_too_large(const Division& d, const Registers& r, uint16_t divisor)
{
    const int64_t dividend =
        d.word ? (d.is_signed ? int64_t(int32_t(uint32_t(r.dx) << 16 | r.ax)) : int64_t(uint32_t(r.dx) << 16 | r.ax))
               : (d.is_signed ? int64_t(int16_t(r.ax)) : int64_t(r.ax));
    const int64_t by = d.is_signed ? (d.word ? int64_t(int16_t(divisor)) : int64_t(int8_t(divisor))) : divisor;
    const char* quotient_register = d.word ? "AX" : "AL";
    const char* range =
        d.word ? (d.is_signed ? "-32767 to 32767" : "0 to 65535") : (d.is_signed ? "-127 to 127" : "0 to 255");
    std::string text = "Divide error: " + d.instruction + " divides " + (d.word ? "DX:AX = " : "AX = ") +
                       number(dividend, d.word ? 8 : 4) + " by " + d.divisor + ", which is " +
                       number(by, d.word ? 4 : 2) + ". The quotient, " + std::to_string(dividend / by) +
                       ", does not fit in " + quotient_register + ", which holds " + range +
                       ", so the CPU raised a divide error (interrupt 0) and the program stopped. ";
    if (d.is_signed)
        return text + (d.word ? "Before a word IDIV, CWD copies the sign of AX into DX."
                              : "Before a byte IDIV, CBW copies the sign of AL into AH.");
    return text + (d.word ? "A word DIV divides DX and AX together (DX is the high half): set DX to 0 first "
                            "(XOR DX, DX) when the number to divide is in AX."
                          : "A byte DIV divides all of AX, not only AL: set AH to 0 first (MOV AH, 0) when the "
                            "number to divide is in AL.");
}

const char* service_owner(uint8_t vector)
{
    switch (vector) {
    case 0x10: return "the video BIOS";
    case 0x15: return "the system BIOS";
    case 0x16: return "the keyboard BIOS";
    case 0x1A: return "the clock BIOS";
    case 0x21: return "DOS";
    case 0x33: return "the mouse driver";
    }
    return nullptr;
}

}  // namespace

std::string explain_divide_error(const uint8_t* bytes, const Registers& r, uint16_t divisor)
{
    const Instruction8086 insn = decode_8086(bytes);
    if (insn.opcode == 0xD4)
        return "Divide error: AAM divides AL by its operand (10 unless another is written), and the operand here "
               "is 0, so the CPU raised a divide error (interrupt 0) and the program stopped.";
    const bool divides = (insn.opcode == 0xF6 || insn.opcode == 0xF7) && (insn.reg == 6 || insn.reg == 7);
    if (!divides)
        return "The program called interrupt 0, the divide error, which the CPU raises when a DIV or IDIV cannot "
               "give an answer; nobody handles it here, so the program stopped.";
    const Division d = division_of(insn);
    return divisor == 0 ? divided_by_zero(d) : quotient_too_large(d, r, divisor);
}

std::string explain_missing_service(uint8_t vector, const Registers& r)
{
    char text[400];
    if (const char* owner = service_owner(vector)) {
        if (vector == 0x33)
            std::snprintf(text, sizeof text,
                          "The program called INT 33h with AX = %04Xh: function %04Xh of %s, which this emulator "
                          "does not provide, so the program stopped at that INT. The function number goes in AX "
                          "right before the INT: check that AX holds the one you meant.",
                          r.ax, r.ax, owner);
        else
            std::snprintf(text, sizeof text,
                          "The program called INT %02Xh with AH = %02Xh: function %02Xh of %s, which this emulator "
                          "does not provide, so the program stopped at that INT. The function number goes in AH "
                          "right before the INT: check that AH holds the one you meant (for INT 21h, AH = 09h "
                          "prints a text and AH = 4Ch ends the program).",
                          vector, r.ax >> 8, r.ax >> 8, owner);
    } else {
        std::snprintf(text, sizeof text,
                      "The program called INT %02Xh, and this emulator has no service at that interrupt, so the "
                      "program stopped at that INT. Check the number after INT: DOS services are INT 21h, the "
                      "video BIOS INT 10h, the keyboard BIOS INT 16h.",
                      vector);
    }
    return text;
}

std::string explain(StopTrouble trouble)
{
    switch (trouble) {
    case StopTrouble::stack_overflow:
        return "The stack grows downwards from SS:SP with every PUSH and CALL; here it grew until it reached the "
               "program's own code and data. Usually a procedure calls itself without end, or a loop PUSHes "
               "without a POP for each PUSH.";
    case StopTrouble::halted:
        return "HLT makes the CPU wait for an interrupt, but interrupts are off (CLI, or IF = 0), so nothing can "
               "ever wake it. End the program with INT 21h AH = 4Ch instead, or STI before HLT.";
    case StopTrouble::no_dollar:
        return "INT 21h with AH = 09h prints the text at DS:DX up to a '$' sign, and no '$' came. End the text "
               "with one (msg DB 'Hello$') and check that DX holds its address (MOV DX, OFFSET msg).";
    case StopTrouble::vector_table:
        return "The program ran into the interrupt vector table (the first 1024 bytes of memory), which holds "
               "addresses, not code. Usually a RET found something else than its return address on the stack "
               "(a PUSH without its POP), or a jump or call went through a register holding 0.";
    case StopTrouble::rom:
        return "The program ran into the ROM, where there is no code of its own. Usually a RET found something "
               "else than its return address on the stack (a PUSH without its POP), or a far jump went wrong.";
    case StopTrouble::nowhere:
        return "The program jumped to an address where no memory is, so there is nothing to run. Usually a RET "
               "found something else than its return address on the stack (a PUSH without its POP), or a "
               "jump or call went through a wrong register or variable.";
    case StopTrouble::invalid_instruction:
        return "The bytes here are not an 8086 instruction. Usually the program ran on past its last "
               "instruction into its data (is INT 21h with AH = 4Ch or a RET missing at the end of the code?), "
               "or a jump landed in the middle of data.";
    case StopTrouble::bad_read:
        return "The program read from an address where no memory is. Check the segment register and the "
               "address of the operand.";
    case StopTrouble::bad_write:
        return "The program wrote to an address where no memory can be written. Check the segment register "
               "(DS, ES) and the address of the operand.";
    }
    return {};
}
