// The debugger API: breakpoints, stepping, run to an address, registers, memory, source lines.
#include <chrono>
#include <thread>

#include "emulator_fixture.h"

namespace {

// CALL sub at 0100h (3 bytes), then INT 21h to print, then exit; sub at 010Dh.
const std::vector<std::string> kProgram = {
    "CALL sub",          // 0100
    "MOV AH, 2",         // 0103
    "INT 21h",           // 0105
    "MOV AX, 4C00h",     // 0107
    "INT 21h",           // 010A
    "NOP",               // 010C
    "sub: MOV DL, 'k'",  // 010D
    "INC BX",            // 010F
    "RET",               // 0110
};

// The loaded programs sit in segment 0100h, so an offset becomes segment times 16 plus offset:
// 010Fh gives 110Fh. Breakpoints and memory access take this linear form, while the IP checks use
// the bare offset.
uint32_t at(uint16_t offset)
{
    return linear_address(0x0100, offset);
}

TEST(Debugger, BreakpointsStopBeforeTheInstructionAndRunGoesOn)
{
    // The breakpoints go in with the higher address first, yet the list is expected in ascending
    // order. The second one is given as text and must come out as the same linear address as
    // at(0x0107).
    auto m = loaded_com(kProgram);
    m->add_breakpoint(at(0x010F));
    m->add_breakpoint(*Machine::parse_address("0100:0107"));
    EXPECT_EQ(m->breakpoints(), (std::vector<uint32_t>{at(0x0107), at(0x010F)}));

    StopInfo s = m->run(1000);
    EXPECT_EQ(s.kind, StopKind::breakpoint);
    EXPECT_EQ(s.message, "Breakpoint at 0100:010F");
    EXPECT_EQ(m->registers().ip, 0x010F);
    EXPECT_EQ(m->registers().bx, 0);  // INC BX has not run
    // Only CALL and MOV DL have run. An instruction that a breakpoint stops in front of is not
    // counted.
    EXPECT_EQ(m->instruction_count(), 2u);

    // The machine still stands on the breakpoint at 010Fh, so this run must pass it before
    // stopping at breakpoints again. INC BX, RET, MOV AH and INT 21h then run, which prints the
    // "k".
    s = m->run(1000);
    EXPECT_EQ(s.kind, StopKind::breakpoint);
    EXPECT_EQ(m->registers().ip, 0x0107);
    EXPECT_EQ(m->output(), "k");
    m->remove_breakpoint(at(0x0107));
    s = m->run(1000);
    EXPECT_EQ(s.kind, StopKind::exited);
    EXPECT_TRUE(m->finished());
}

TEST(Debugger, StepIntoAndOverCallsAndServices)
{
    auto m = loaded_com(kProgram);
    EXPECT_EQ(m->step().kind, StopKind::step_done);
    EXPECT_EQ(m->registers().ip, 0x010D);  // into the CALL
    // The reset puts IP back on the CALL and clears what the first step did, so both ways of
    // stepping start from the same state.
    m->reset();
    EXPECT_EQ(m->step_over().kind, StopKind::step_done);
    EXPECT_EQ(m->registers().ip, 0x0103);  // over it
    // BX is 1 because the subroutine really ran to its RET; stepping over does not skip it.
    EXPECT_EQ(m->registers().bx, 1);
    m->step();
    EXPECT_EQ(m->step().kind, StopKind::step_done);  // INT 21h is one step
    EXPECT_EQ(m->registers().ip, 0x0107);
    EXPECT_EQ(m->output(), "k");
    // SP is back at the top of the COM stack: the return address of the CALL has been popped, and
    // the INT 21h left nothing behind.
    EXPECT_EQ(m->registers().sp, 0xFFFE);
}

TEST(Debugger, StepOverStopsAtABreakpointInsideTheCall)
{
    auto m = loaded_com(kProgram);
    m->add_breakpoint(at(0x010F));
    // The return address 0103h is not reached here. A step over has to watch the breakpoints while
    // the subroutine runs, or it would go past this one.
    EXPECT_EQ(m->step_over().kind, StopKind::breakpoint);
    EXPECT_EQ(m->registers().ip, 0x010F);
}

TEST(Debugger, StepOverLoopAndRepRunsThemWhole)
{
    auto m = loaded_com({"MOV CX, 5", "l: INC AX", "LOOP l", "MOV CX, 3", "MOV DI, 200h", "REP STOSB", "NOP"});
    // These two steps run MOV CX and the first INC AX, which leaves AX=1 and CX=5 with IP on the
    // LOOP. Stepping over it adds the other four rounds, so AX ends at 5.
    m->step();
    m->step();
    EXPECT_EQ(m->step_over().kind, StopKind::step_done);  // LOOP: to the instruction after it
    EXPECT_EQ(m->registers().ax, 5);
    EXPECT_EQ(m->registers().cx, 0);
    m->step();
    m->step();
    // REP STOSB stores AL, still 5 from the loop, CX=3 times from offset 200h. Bytes 200h to 202h
    // are written and 203h keeps its zero, which shows that the count was kept.
    m->step_over();
    EXPECT_EQ(m->registers().cx, 0);
    EXPECT_EQ(m->read_byte(at(0x200)), 5);
    EXPECT_EQ(m->read_byte(at(0x203)), 0);
}

TEST(Debugger, RunToAnAddressAndCountInstructions)
{
    auto m = loaded_com({"MOV CX, 10", "l: LOOP l", "MOV AX, 1", "INT 20h"});
    // MOV CX takes three bytes and LOOP two, so MOV AX is at 0105h. The count is 1 for MOV CX plus
    // 10 for LOOP, each round counting as an instruction; MOV AX and INT 20h later make it 13.
    StopInfo s = m->run_to(at(0x0105));
    EXPECT_EQ(s.kind, StopKind::step_done);
    EXPECT_EQ(m->registers().ip, 0x0105);
    EXPECT_EQ(m->instruction_count(), 11u);
    EXPECT_EQ(m->run(100).kind, StopKind::exited);
    EXPECT_EQ(m->instruction_count(), 13u);
    // A breakpoint added after the code ran once still stops it.
    m->reset();
    m->run(1000);
    m->reset();
    m->add_breakpoint(at(0x0103));
    EXPECT_EQ(m->run(1000).kind, StopKind::breakpoint);
}

TEST(Debugger, RegistersAndMemoryAreReadAndWritten)
{
    auto m = loaded_com({"MOV AX, [200h]", "ADD AX, BX", "INT 20h"});
    // This is a copy: changes to it reach the machine only through set_registers().
    Registers r = m->registers();
    r.bx = 0x0101;
    r.set_flag(flag_carry, true);
    m->set_registers(r);
    m->write_memory(at(0x200), {0x34, 0x12});
    EXPECT_EQ(m->read_word(at(0x200)), 0x1234);
    EXPECT_EQ(m->read_memory(at(0x200), 3), (std::vector<uint8_t>{0x34, 0x12, 0}));
    m->step();
    m->step();
    // 1234h + 0101h = 1335h. The sum fits in 16 bits, so ADD clears the carry flag that was set by
    // hand above.
    EXPECT_EQ(m->registers().ax, 0x1335);
    EXPECT_FALSE(m->registers().flag(flag_carry));
    // Code written by the debugger runs as written.
    m->reset();
    // These bytes replace an instruction that has already run once on this machine, so nothing
    // remembered from that run may be used in its place.
    m->write_memory(at(0x0100), {0xB8, 0x99, 0x00});  // MOV AX, 0099h
    m->step();
    EXPECT_EQ(m->registers().ax, 0x0099);
}

TEST(Debugger, AddressesParse)
{
    EXPECT_EQ(Machine::parse_address("1234:0010"), 0x12350u);
    EXPECT_EQ(Machine::parse_address(" f000:fff0 "), 0xFFFF0u);
    EXPECT_EQ(Machine::parse_address("12440h"), 0x12440u);
    EXPECT_EQ(Machine::parse_address("FFFF:0010"), 0u);  // wraps at 1 MiB
    // Refused are the empty string, a segment of five digits, a missing offset, text that is not
    // hexadecimal, a linear address above FFFFFh and a second colon.
    for (const char* bad : {"", "12345:0", "1:", "xyz", "123456", "1:2:3"})
        EXPECT_FALSE(Machine::parse_address(bad)) << bad;
}

TEST(Debugger, SourceLinesMapBothWays)
{
    auto m = loaded_com(kProgram);
    // Spans as the assembler gives them: image offsets from the first byte of the COM file.
    m->set_source_map({{0x00, 3, "p.asm", 3}, {0x03, 2, "p.asm", 4}, {0x05, 2, "p.asm", 5}, {0x0D, 2, "inc.asm", 1}});
    EXPECT_EQ(m->current_source_location(), (SourceLocation{"p.asm", 3}));
    EXPECT_EQ(m->source_location_at(at(0x0106)), (SourceLocation{"p.asm", 5}));
    EXPECT_FALSE(m->source_location_at(at(0x0107)));
    EXPECT_TRUE(m->add_line_breakpoint({"p.asm", 5}));
    EXPECT_FALSE(m->add_line_breakpoint({"p.asm", 99}));
    EXPECT_EQ(m->run(1000).kind, StopKind::breakpoint);
    EXPECT_EQ(m->current_source_location(), (SourceLocation{"p.asm", 5}));
    m->remove_line_breakpoint({"p.asm", 5});
    EXPECT_TRUE(m->breakpoints().empty());
    m->step();
    EXPECT_FALSE(m->current_source_location());
}

TEST(Debugger, DisassemblyInIntelSyntax)
{
    auto m = loaded_com(kProgram);
    std::vector<DisassembledInstruction> d = m->disassemble(0x0100, 0x0100, 3);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].text, "call 0x010D");
    EXPECT_EQ(d[1].text, "mov ah, 0x02");
    EXPECT_EQ(d[2].offset, 0x0105);
    EXPECT_EQ(d[2].bytes, (std::vector<uint8_t>{0xCD, 0x21}));
    // Two instructions before 0107h and four in all: 0103h, 0105h, 0107h and 010Ah. Instructions
    // differ in length, so the ones before an address cannot be found by going back a fixed number
    // of bytes.
    std::vector<DisassembledInstruction> around = m->disassemble_around(0x0100, 0x0107, 2, 4);
    ASSERT_EQ(around.size(), 4u);
    EXPECT_EQ(around[0].offset, 0x0103);
    EXPECT_EQ(around[2].offset, 0x0107);
}

TEST(Debugger, AddressesReadAsTheyAreWritten)
{
    // A displacement byte is signed: FEh after the bp+si form reads as -0x02, while 10h reads as
    // +0x10.
    const struct {
        std::vector<uint8_t> bytes;
        const char* text;
    } cases[] = {
        {{0x8B, 0x00}, "mov ax, [bx+si]"},
        {{0x8B, 0x41, 0x10}, "mov ax, [bx+di+0x10]"},
        {{0x8B, 0x42, 0xFE}, "mov ax, [bp+si-0x02]"},
        {{0x8B, 0x04}, "mov ax, [si]"},
        {{0x6B, 0xC0, 0x01}, "imul ax, ax, 0x01"},
    };
    for (const auto& c : cases) EXPECT_EQ(disassemble_one(c.bytes.data(), c.bytes.size(), 0, 0x100).text, c.text);
}

TEST(Debugger, PauseFromAnotherThreadStopsAnEndlessRun)
{
    auto m = loaded_com({"l: INC AX", "JMP l"});
    // Whether the pause comes before or during the run, the run answers with it.
    std::thread pauser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m->request_pause();
    });
    // The budget is too large to run out, so only the pause can end this run.
    StopInfo s = m->run(UINT64_MAX / 2);
    pauser.join();
    EXPECT_EQ(s.kind, StopKind::paused);
    EXPECT_TRUE(s.can_continue());
    // One request stops one run. The next uses up its 1000 instructions and ends as a normal
    // slice.
    EXPECT_EQ(m->run(1000).kind, StopKind::slice_done);
}

TEST(Debugger, SpeedTurnsTimeIntoABudgetAndStopEndsTheProgram)
{
    auto m = loaded_com({"l: JMP l"});
    m->set_speed(1000);
    EXPECT_EQ(m->speed(), 1000u);
    // 1000 instructions per second for half a second give a budget of 500.
    EXPECT_EQ(m->instructions_for(0.5), 500u);
    m->stop();
    EXPECT_TRUE(m->finished());
    EXPECT_EQ(m->run(10).message, "Stopped by the user");
    // After stop() a run only repeats the message; reset() is what makes the program ready to run
    // again.
    EXPECT_TRUE(m->reset().ok);
    EXPECT_FALSE(m->finished());
}

TEST(Debugger, CountedRunsGoExactlyAsFarAsAskedAndStopAsRunsDo)
{
    // A block of three instructions: run() would finish it; run_counted() stops inside it.
    auto m = loaded_com({"l: INC AX", "INC BX", "JMP l", "NOP"});
    EXPECT_EQ(m->run_counted(1).kind, StopKind::slice_done);
    EXPECT_EQ(m->instruction_count(), 1u);
    EXPECT_EQ(m->registers().ip, 0x0101);
    // Seven more instructions make eight: two whole rounds of three, then INC AX and INC BX. AX is
    // therefore 3 and IP stands on the JMP.
    EXPECT_EQ(m->run_counted(7).kind, StopKind::slice_done);
    EXPECT_EQ(m->instruction_count(), 8u);
    EXPECT_EQ(m->registers().ax, 3);

    // A breakpoint stops on arrival and is passed when going on; so is the target.
    m->add_breakpoint(at(0x0101));
    StopInfo s = m->run_counted(100);
    EXPECT_EQ(s.kind, StopKind::breakpoint);
    EXPECT_EQ(s.message, "Breakpoint at 0100:0101");
    // From the JMP it takes two instructions, JMP and INC AX, to arrive at 0101h, so the count
    // goes from 8 to 10.
    EXPECT_EQ(m->instruction_count(), 10u);
    m->remove_breakpoint(at(0x0101));
    // The target ends the run with step_done, not breakpoint, after INC BX and JMP, far below the
    // limit of 100.
    EXPECT_EQ(m->run_counted(100, at(0x0100)).kind, StopKind::step_done);
    EXPECT_EQ(m->registers().ip, 0x0100);
    EXPECT_EQ(m->instruction_count(), 12u);
}

}  // namespace
