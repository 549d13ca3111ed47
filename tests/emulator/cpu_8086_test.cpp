// Programs that see where the 8086 and a later x86 part ways get the 8086's answers, at full
// speed and one step at a time: 20 address lines, divide errors with a handler of the
// program's own, PUSH SP, shifts by CL >= 32, the BCD adjusts, REP IDIV, FLAGS bits 12-15.
#include "emulator_fixture.h"

namespace {

struct Case8086 {
    const char* name;
    std::vector<std::string> body;  // leaves its results in BX and DX
    uint16_t bx, dx;
};

const Case8086 kCases[] = {
    {"FFFF:0020 is linear 10h",
     {"MOV AX, 0FFFFh", "MOV ES, AX", "MOV BYTE PTR ES:[20h], 5Ah", "MOV WORD PTR ES:[1Eh], 1234h", "XOR AX, AX",
      "MOV DS, AX", "MOV BL, [10h]", "MOV BH, 0", "MOV DX, [0Eh]"},
     0x005A, 0x1234},
    {"PUSH SP pushes the new SP", {"MOV BX, SP", "PUSH SP", "POP DX", "SUB BX, DX", "MOV DX, SP"}, 2, 0xFFFE},
    {"SHL by 33 shifts everything out",
     {"MOV BX, 1", "MOV CL, 33", "SHL BX, CL", "PUSHF", "POP DX", "AND DX, 1", "MOV DH, CL"},
     0,
     0x2100},
    {"ROL by 32 turns the word round twice", {"MOV BX, 8001h", "CLC", "MOV CL, 32", "ROL BX, CL", "SBB DX, DX"}, 0x8001, 0xFFFF},
    {"RCL by 40 of a byte", {"MOV BX, 0081h", "STC", "MOV CL, 40", "RCL BL, CL", "SBB DX, DX"}, 0x001C, 0},
    {"SAR of a memory byte by 200",
     {"MOV BYTE PTR [200h], 90h", "MOV CL, 200", "SAR BYTE PTR [200h], CL", "MOV BL, [200h]", "MOV BH, CL",
      "SBB DX, DX"},
     0xC8FF,
     0xFFFF},
    {"ROL CL by itself", {"MOV CX, 34", "ROL CL, CL", "MOV BX, CX", "MOV DX, 0"}, 0x0088, 0},
    {"SHL CX by CL", {"MOV CX, 1240h", "SHL CX, CL", "MOV BX, CX", "MOV DX, 0"}, 0, 0},
    {"AAA of FBh does not carry into AH", {"MOV AX, 00FBh", "AAA", "MOV BX, AX", "SBB DX, DX"}, 0x0101, 0xFFFF},
    {"AAS with AF set and AL below 6", {"MOV AX, 0512h", "SUB AL, 0Fh", "AAS", "MOV BX, AX", "SBB DX, DX"}, 0x040D, 0xFFFF},
    {"DAS of 00h with AF set leaves CF clear",
     {"MOV AL, 0Fh", "ADD AL, 0F1h", "CLC", "DAS", "MOV BL, AL", "MOV BH, 0", "SBB DX, DX"},
     0x00FA,
     0},
    {"DAA of 9Ah", {"MOV AL, 9Ah", "SUB AH, AH", "DAA", "MOV BL, AL", "MOV BH, 0", "SBB DX, DX"}, 0x0000, 0xFFFF},
    {"REP IDIV negates the quotient", {"MOV AX, 7", "MOV BL, 2", "DB 0F3h", "IDIV BL", "MOV BX, AX", "MOV DX, 0"}, 0x01FD, 0},
    {"FLAGS bits 12-15 read 1 after POPF of 0",
     {"XOR AX, AX", "PUSH AX", "POPF", "PUSHF", "POP BX", "MOV DX, 0"},
     0xF002,
     0},
    {"MOV ES with ModRM reg 4", {"MOV BX, 1234h", "DB 8Eh, 0E3h", "MOV DX, ES", "MOV BX, 0"}, 0, 0x1234},
};

RunResult run_by_steps(const std::vector<std::string>& body)
{
    auto m = loaded_com(body);
    for (int i = 0; i < 200 && m->step().kind == StopKind::step_done;) ++i;
    RunResult r;
    r.stop = m->last_stop();
    r.exited = r.stop.kind == StopKind::exited;
    r.regs = m->registers();
    return r;
}

TEST(Cpu8086, SmallProgramsGetThe8086sAnswers)
{
    for (const Case8086& c : kCases) {
        std::vector<std::string> body = c.body;
        body.insert(body.end(), {"MOV AX, 4C00h", "INT 21h"});
        for (bool stepping : {false, true}) {
            RunResult r = stepping ? run_by_steps(body) : run_com(body);
            std::string how = std::string(c.name) + (stepping ? " (stepped)" : "");
            ASSERT_TRUE(r.exited) << how << ": " << r.error;
            EXPECT_EQ(r.regs.bx, c.bx) << how;
            EXPECT_EQ(r.regs.dx, c.dx) << how;
        }
    }
}

// The program's own INT 0 handler counts and returns; the 8086 returns past the instruction.
const std::vector<std::string> kDivideErrors = {
    "XOR AX, AX",
    "MOV ES, AX",
    "MOV WORD PTR ES:[0], OFFSET handler",
    "MOV ES:[2], CS",
    "MOV CX, 5",
    "again: MOV AX, 7",
    "MOV BL, 0",
    "DIV BL",  // by zero, five times
    "LOOP again",
    "MOV AX, 0FF00h",
    "MOV BL, 2",
    "IDIV BL",  // -128: too large for the 8086
    "DB 0D4h, 0",  // AAM 0
    "MOV AX, 1000h",
    "MOV DX, 0",
    "MOV BX, 10h",
    "DIV BX",  // 100h fits: no error
    "MOV BX, count",
    "MOV AX, 4C00h",
    "INT 21h",
    "handler: INC count",
    "IRET",
    "count DW 0",
};

TEST(Cpu8086, DivideErrorsReachTheProgramsHandlerEveryTime)
{
    for (bool stepping : {false, true}) {
        RunResult r = stepping ? run_by_steps(kDivideErrors) : run_com(kDivideErrors);
        ASSERT_TRUE(r.exited) << r.error;
        EXPECT_EQ(r.regs.bx, 7) << stepping;
        EXPECT_EQ(r.regs.ax, 0x4C00) << stepping;
    }
}

TEST(Cpu8086, WithoutAHandlerTheDivideErrorNamesTheInstruction)
{
    RunResult r = run_com({"MOV AX, 0FF00h", "MOV BL, 2", "IDIV BL", "INT 20h"});
    EXPECT_EQ(r.error, "Divide error (division by zero or a quotient too large) at 0100:0105");
    EXPECT_EQ(r.regs.ip, 0x0107);  // where the 8086 returns to: past the IDIV
}

TEST(Cpu8086, RegistersShowFlagsBits12To15Set)
{
    auto m = loaded_com({"INT 20h"});
    Registers r = m->registers();
    EXPECT_EQ(r.flags & 0xF000, 0xF000);
    r.flags = 0x0003;
    m->set_registers(r);
    EXPECT_EQ(m->registers().flags, 0xF003);
}

}  // namespace
