// A stop the program cannot go on from names the instruction it is about and explains itself
// in a beginner's words.
#include "emulator/stop_explanation.h"

#include "emulator_fixture.h"

namespace {

struct Failure {
    StopInfo stop;
    // Stays 0 when the stop names no culprit or no source line is known for it.
    int line = 0;  // the source line of the culprit (1-based, #MAKE_COM# and ORG are lines 1 and 2)
};

Failure run_to_failure(const std::vector<std::string>& body)
{
    std::vector<std::string> lines = {"#MAKE_COM#", "ORG 100h"};
    lines.insert(lines.end(), body.begin(), body.end());
    auto a = assemble_lines(lines);
    // GoogleTest's ASSERT macros work only in functions returning void, so setup problems are
    // recorded here and the run goes on.
    EXPECT_TRUE(a->errors.empty()) << ::testing::PrintToString(a->errors);
    Machine m;
    EXPECT_TRUE(m.load_image(ProgramKind::com, a->bytes).ok);
    std::vector<SourceSpan> spans;
    // The assembler's spans tie image offsets to source lines; the machine needs them to turn the
    // culprit's address into a line number.
    for (const SourceLineSpan& s : a->st->source_spans) spans.push_back({s.image_offset, s.length, s.file, s.line});
    m.set_source_map(spans);
    // Fills only the stop; line keeps its default of 0.
    Failure f{m.run(1'000'000)};
    // The culprit need not be where the CPU stopped. In the RETF cases the program has already
    // jumped away, yet the expected line is that of the RETF.
    if (f.stop.culprit)
        if (auto where = m.source_location_at(*f.stop.culprit)) f.line = where->line;
    return f;
}

TEST(StopExplanation, EveryErrorNamesItsLineAndSaysWhatWentWrong)
{
    // The numbers can be checked by hand: 1000 / 2 is 500, more than the 255 AL can hold, and DX=1
    // with AX=0 makes 65536, too much for AX when divided by 1. Some programs appear twice so that
    // two parts of one explanation are checked.
    const struct {
        std::vector<std::string> body;
        int line;
        const char* explained;  // a part of the explanation
    } cases[] = {
        {{"MOV AX, 5", "MOV BL, 0", "DIV BL", "INT 20h"}, 5, "DIV BL divides AX by BL, and BL is 0"},
        {{"MOV AX, 1000", "MOV BL, 2", "div bl"}, 5, "The quotient, 500, does not fit in AL"},
        {{"MOV AX, 1000", "MOV BL, 2", "DIV BL"}, 5, "set AH to 0 first (MOV AH, 0)"},
        {{"MOV DX, 1", "MOV CX, 1", "DIV CX"}, 5, "DX:AX = 65536 (00010000h) by CX, which is 1 (0001h)"},
        {{"MOV DX, 1", "MOV CX, 1", "DIV CX"}, 5, "(XOR DX, DX)"},
        {{"MOV AX, -300", "MOV CL, 2", "IDIV CL"}, 5, "CBW copies the sign of AL into AH"},
        {{"MOV AX, 7", "DIV BYTE PTR [zero]", "INT 20h", "zero DB 0"}, 4, "and that byte is 0"},
        {{"MOV AX, 7", "MOV SI, OFFSET zero", "DIV WORD PTR [SI]", "INT 20h", "zero DW 0"}, 5, "that word is 0"},
        {{"MOV AL, 7", "DB 0D4h, 0", "INT 20h"}, 4, "AAM divides AL"},
        {{"MOV AH, 5Bh", "INT 21h"}, 4, "INT 21h with AH = 5Bh: function 5Bh of DOS"},
        {{"MOV AX, 0F0h", "INT 33h"}, 4, "INT 33h with AX = 00F0h"},
        {{"INT 60h"}, 3, "no service at that interrupt"},
        {{"CLI", "HLT"}, 4, "interrupts are off"},
        {{"MOV DX, OFFSET t", "MOV AH, 9", "INT 21h", "INT 20h", "t DB 'no end'"}, 5, "up to a '$' sign"},
        {{"XOR AX, AX", "PUSH AX", "PUSH AX", "RETF"}, 6, "interrupt vector table"},
        {{"MOV AX, 0C000h", "PUSH AX", "XOR AX, AX", "PUSH AX", "RETF"}, 7, "no memory is"},
        {{"MOV AX, 1", "JMP data", "data:", "DB 0FFh, 0FFh"}, 6, "not an 8086 instruction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.body));
        const Failure f = run_to_failure(c.body);
        // Either kind will do, as CLI followed by HLT need not end as an error. A program that
        // exits normally fails here.
        EXPECT_TRUE(f.stop.kind == StopKind::error || f.stop.kind == StopKind::halted) << f.stop.message;
        EXPECT_EQ(f.line, c.line) << f.stop.message;
        EXPECT_NE(f.stop.explanation.find(c.explained), std::string::npos) << f.stop.explanation;
    }
}

TEST(StopExplanation, AStackThatRunsIntoTheProgramIsExplained)
{
    // Each CALL pushes a two-byte return address that nothing takes off again, so SP falls until
    // the stack meets the program.
    const Failure f = run_to_failure({"again: CALL again"});
    ASSERT_EQ(f.stop.kind, StopKind::error);
    EXPECT_NE(f.stop.message.find("Stack overflow"), std::string::npos) << f.stop.message;
    EXPECT_NE(f.stop.explanation.find("calls itself"), std::string::npos);
}

TEST(StopExplanation, ADivideErrorExplainsTheRangeOfEachQuotient)
{
    // Raw instruction bytes, zero-filled to 16: DIV BL, IDIV CX and DIV of the byte at 0200h. No
    // machine is involved, only the bytes and the registers.
    const uint8_t div_bl[16] = {0xF6, 0xF3}, idiv_cx[16] = {0xF7, 0xF9}, div_mem[16] = {0xF6, 0x36, 0x00, 0x02};
    Registers r;
    r.ax = 0x1000;
    EXPECT_NE(explain_divide_error(div_bl, r, 2).find("holds 0 to 255"), std::string::npos);
    // DX:AX is now 00101000h, far more than a signed word can hold when divided by 1.
    r.dx = 0x0010;
    EXPECT_NE(explain_divide_error(idiv_cx, r, 1).find("holds -32767 to 32767"), std::string::npos);
    EXPECT_NE(explain_divide_error(idiv_cx, r, 1).find("CWD"), std::string::npos);
    EXPECT_NE(explain_divide_error(div_mem, r, 0).find("DIV BYTE PTR [...] divides AX by the byte in memory"),
              std::string::npos);
    // INT 0 reaches the same interrupt as a failed division, so the explanation has to tell them
    // apart by the opcode.
    const uint8_t int0[16] = {0xCD, 0x00};
    EXPECT_NE(explain_divide_error(int0, r, 0).find("called interrupt 0"), std::string::npos);
}

}  // namespace
