// Programs that go wrong end or pause with a clear message; programs that hook the timer
// and the keyboard have their handlers run through the vector table.
#include "emulator_fixture.h"

namespace {

struct FaultCase {
    const char* name;
    std::vector<std::string> body;
    StopKind kind;
    std::string message;
};

TEST(Faults, EachEndsWithAClearMessage)
{
    const FaultCase cases[] = {
        {"jump into nowhere", {"JMP FAR PTR far_target", "far_target:"}, StopKind::error, ""},
        {"division by zero",
         {"MOV AX, 5", "MOV BL, 0", "DIV BL"},
         StopKind::error,
         "Divide error (division by zero or a quotient too large) at 0100:0105"},
        {"HLT with interrupts off",
         {"CLI", "HLT"},
         StopKind::halted,
         "HLT with interrupts off: the CPU has stopped for good at 0100:0101"},
        {"endless loop", {"l: JMP l"}, StopKind::slice_done, ""},
        {"stack into the program",
         {"MOV SP, 110h", "l: PUSH AX", "CMP SP, 104h", "JA l", "INT 21h"},
         StopKind::error,
         "Stack overflow"},
        {"vector table overwritten",
         {"MOV AX, 0", "MOV ES, AX", "MOV DI, 0", "MOV CX, 200h", "CLD", "REP STOSW", "INT 21h"},
         StopKind::error,
         "The program jumped into the interrupt vector table at 0000:0000 (a vector or a return address was "
         "overwritten?)"},
        {"jump into the ROM", {"JMP FAR PTR rom"}, StopKind::error, ""},
        // No 8086 instruction; the CPU core cannot translate them and must not take the process down.
        {"far jump to a register", {"INC AX", "DB 0FFh, 0E8h"}, StopKind::error, "Invalid instruction at 0100:0101"},
        {"far call to a register", {"DB 2Eh, 0FFh, 0D8h"}, StopKind::error, "Invalid instruction at 0100:0100"},
        {"unemulated service",
         {"MOV AH, 5Bh", "INT 21h"},
         StopKind::error,
         "INT 21h AH=5Bh is not emulated (at 0100:0102)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> body = c.body;
        if (std::string(c.name) == "jump into nowhere") body = {"DB 0EAh", "DW 0000h, 0C000h"};
        if (std::string(c.name) == "jump into the ROM") body = {"DB 0EAh", "DW 8000h, 0F000h"};
        RunOptions options;
        options.max_instructions = 100000;
        RunResult r = run_com(body, options);
        EXPECT_EQ(r.stop.kind, c.kind) << c.name << ": " << r.error;
        if (!c.message.empty()) {
            EXPECT_EQ(r.error.substr(0, c.message.size()), c.message) << c.name;
        }
    }
}

TEST(Faults, JumpsIntoNowhereNameTheAddress)
{
    RunResult r = run_com({"DB 0EAh", "DW 0000h, 0C000h"});
    EXPECT_EQ(r.error, "The program jumped into nowhere: no memory to run at C000:0000");
    r = run_com({"DB 0EAh", "DW 8000h, 0F000h"});
    EXPECT_EQ(r.error, "The program jumped into the ROM at F000:8000, where no code is");
}

// INT 1Ch chained by the program: its handler counts the ticks of the timer interrupt.
TEST(Timer, HookedInt1ChCountsTicks)
{
    RunResult r = run_com({
        "MOV AX, 351Ch",
        "INT 21h",
        "MOV old_off, BX",
        "MOV old_seg, ES",
        "MOV AX, 251Ch",
        "MOV DX, OFFSET tick",
        "INT 21h",
        "wait: CMP count, 5",
        "JB wait",
        "PUSH DS",
        "MOV DX, old_off",
        "MOV DS, old_seg",
        "MOV AX, 251Ch",
        "INT 21h",
        "POP DS",  // put the old one back
        "MOV AX, 0",
        "MOV ES, AX",
        "MOV BX, ES:[46Ch]",
        "MOV CX, count",
        "MOV AX, 4C00h",
        "INT 21h",
        "tick: INC CS:count",
        "IRET",  // the BIOS has counted the tick before calling INT 1Ch
        "count DW 0",
        "old_off DW 0",
        "old_seg DW 0",
    });
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.cx, 5);
    EXPECT_EQ(r.regs.bx, 5);                        // the BIOS count at 0040:006Ch moved with it
    EXPECT_EQ(r.word_at(0, 0x1C * 4 + 2), 0xF000);  // restored
}

// A keyboard handler of its own on INT 09h reads the scan codes from port 60h.
TEST(Keyboard, HookedInt09hReadsPort60)
{
    auto m = loaded_com({
        "MOV AX, 2509h",
        "MOV DX, OFFSET key",
        "INT 21h",
        "wait: CMP got, 4",
        "JB wait",
        "MOV AX, WORD PTR codes",
        "MOV BX, WORD PTR codes+2",
        "INT 20h",
        "key: PUSH AX",
        "PUSH BX",
        "IN AL, 60h",
        "MOV BX, CS:got",
        "MOV CS:codes[BX], AL",
        "INC CS:got",
        "MOV AL, 20h",
        "OUT 20h, AL",
        "POP BX",
        "POP AX",
        "IRET",
        "got DW 0",
        "codes DB 4 DUP(0)",
    });
    // Keys pressed before the handler is in place would go to the BIOS.
    EXPECT_EQ(m->run_to(linear_address(0x0100, 0x0108)).kind, StopKind::step_done);
    m->push_text("a");
    m->push_key(0, 0x48);
    RunResult r = run_loaded(m, 1000000);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.ax, 0x9E1E);  // 'a' pressed and released
    EXPECT_EQ(r.regs.bx, 0xC848);  // Up pressed and released
}

// A program that waits for a key while the host has none pauses; a key lets it go on.
TEST(Keyboard, WaitingForAKeyPausesUntilOneIsPushed)
{
    auto m = loaded_com({"MOV AH, 0", "INT 16h", "MOV DL, AL", "MOV AH, 2", "INT 21h", "INT 20h"});
    StopInfo s = m->run(100000);
    EXPECT_EQ(s.kind, StopKind::waiting_for_key);
    EXPECT_EQ(s.ip, 0x0102);
    EXPECT_EQ(m->run(100000).kind, StopKind::waiting_for_key);
    m->push_text("z");
    EXPECT_EQ(m->run(100000).kind, StopKind::exited);
    EXPECT_EQ(m->output(), "z");
}

TEST(Timer, HltWithInterruptsOnWaitsForTheNextTick)
{
    RunResult r = run_com({"MOV AX, 0", "MOV ES, AX", "HLT", "HLT", "HLT", "MOV BX, ES:[46Ch]", "INT 20h"});
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.regs.bx, 3);
}

}  // namespace

namespace {

// Timer interrupts fall between any two blocks, also before the MOV that loads a REP's count:
// the filled memory is the same for every tick rate.
TEST(Timer, InterruptsAtAnyPointLeaveTheProgramsWorkWhole)
{
    std::vector<uint8_t> image =
        com_image({"MOV AX, CS", "MOV ES, AX", "MOV DI, 400h", "CLD", "MOV AL, 0", "MOV BX, 50", "box: MOV CX, 7",
                   "REP STOSB", "INC AL", "DEC BX", "JNZ box", "INT 20h"});
    for (uint64_t per_tick : {3u, 5u, 8u, 13u, 21u, 100u}) {
        auto m = std::make_shared<Machine>();
        ASSERT_TRUE(m->load_image(ProgramKind::com, image).ok);
        m->set_instructions_per_tick(per_tick);
        RunResult r = run_loaded(m, 1000000);
        ASSERT_TRUE(r.exited) << per_tick << ": " << r.error;
        std::vector<uint8_t> filled = m->read_memory(linear_address(0x0100, 0x400), 351);
        for (size_t i = 0; i < 350; ++i) ASSERT_EQ(filled[i], i / 7) << "tick every " << per_tick << " at " << i;
        EXPECT_EQ(filled[350], 0);
        EXPECT_GT(m->read_word(0x46C), 0);  // the timer did tick
    }
}

}  // namespace
