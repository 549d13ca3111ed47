// Whole compilations: jump sizes and targets settle over the passes.
#include <gtest/gtest.h>

#include "support/assemble.h"

namespace {

std::vector<std::string> with_nops(std::vector<std::string> head, int count, const std::vector<std::string>& tail)
{
    head.insert(head.end(), size_t(count), "NOP");
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::string nops(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) s += i ? " 90" : "90";
    return s;
}

TEST(JumpPasses, ForwardJumpGrowsToNearWhenItsTargetMovesAway)
{
    // In pass 1 the target is at 0 and the jump looks short; later passes see it 130 bytes on.
    auto a = assemble_lines(with_nops({"JMP target"}, 130, {"target: NOP", "JMP target"}));
    EXPECT_TRUE(a->errors.empty()) << testing::PrintToString(a->errors);
    EXPECT_EQ(hex_bytes(a->bytes), "E9 82 00 " + nops(131) + " EB FD");
}

TEST(JumpPasses, ShortJumpsAtTheEdgesOfTheirReach)
{
    auto back = assemble_lines(with_nops({"start:"}, 126, {"JMP start"}));
    EXPECT_TRUE(back->errors.empty());
    EXPECT_EQ(hex_bytes(back->bytes), nops(126) + " EB 80");

    auto forward = assemble_lines(with_nops({"JZ there"}, 127, {"there: RET"}));
    EXPECT_TRUE(forward->errors.empty());
    EXPECT_EQ(hex_bytes(forward->bytes), "74 7F " + nops(127) + " C3");
}

TEST(JumpPasses, ConditionalJumpOutOfRangeFailsTheBuild)
{
    auto a = assemble_lines(with_nops({"JZ there"}, 128, {"there: RET"}));
    ASSERT_EQ(a->errors.size(), 1u);
    EXPECT_NE(a->errors[0].find("Condition Jump out of range!: JZ there"), std::string::npos) << a->errors[0];
    EXPECT_EQ(a->errors[0].find("?"), std::string::npos) << a->errors[0];
    // The two NOPs keep the label where it would be.
    EXPECT_EQ(hex_bytes(a->bytes), "90 90 " + nops(128) + " C3");
}

// After TASM's JUMPS, and in a program with a memory model as MASM 6 does it, a conditional jump
// out of reach becomes the opposite jump over a near JMP; LOOP, JCXZ and SHORT keep the error.
TEST(JumpPasses, ConditionalJumpsOutOfReachAreExtendedAsMasmDoes)
{
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {with_nops({"JUMPS", "JZ there"}, 200, {"there: RET"}), "75 03 E9 C8 00 " + nops(200) + " C3"},
        {with_nops({"jumps", "back: NOP"}, 200, {"JNZ back"}), nops(201) + " 74 03 E9 32 FF"},
        {with_nops({"JUMPS", "JC there"}, 127, {"there: RET"}), "72 7F " + nops(127) + " C3"},
        {with_nops({"JUMPS", "JG there", "JLE there"}, 200, {"there: RET"}),
         "7E 03 E9 CD 00 7F 03 E9 C8 00 " + nops(200) + " C3"},
        {with_nops({".MODEL TINY", ".CODE", "ORG 100h", "start: JB there"}, 300, {"there: RET", "END start"}),
         "73 03 E9 2C 01 " + nops(300) + " C3"},
    };
    for (const Case& c : cases) {
        auto a = assemble_lines(c.lines);
        EXPECT_TRUE(a->errors.empty()) << c.lines[1] << testing::PrintToString(a->errors);
        EXPECT_EQ(hex_bytes(a->bytes), c.bytes) << c.lines[1];
    }
    const std::vector<std::string> refused[] = {
        with_nops({"JUMPS", "JZ SHORT there"}, 200, {"there: RET"}),
        with_nops({"JUMPS", "LOOP there"}, 200, {"there: RET"}),
        with_nops({"JUMPS", "JCXZ there"}, 200, {"there: RET"}),
        with_nops({"JUMPS", "NOJUMPS", "JZ there"}, 200, {"there: RET"}),
    };
    for (const auto& lines : refused) {
        auto a = assemble_lines(lines);
        ASSERT_EQ(a->errors.size(), 1u) << lines[1];
        EXPECT_NE(a->errors[0].find("out of range!"), std::string::npos) << a->errors[0];
    }
}

TEST(JumpPasses, FirstPassDoubtsVanishInTheNextPass)
{
    // Pass 1 puts "there" at 0, 200 bytes behind the jump; pass 2 knows it is the next line.
    auto a = assemble_lines(with_nops({}, 200, {"JNZ there", "there: LOOP there"}));
    EXPECT_TRUE(a->errors.empty()) << testing::PrintToString(a->errors);
    EXPECT_EQ(hex_bytes(a->bytes), nops(200) + " 75 00 E2 FE");
}

TEST(JumpPasses, ReturnsFollowTheProcedureDistance)
{
    auto a = assemble_lines(
        {"CALL near1", "main PROC FAR", "RET", "RETN", "RET 2", "main ENDP", "near1 PROC", "RET", "near1 ENDP"});
    EXPECT_TRUE(a->errors.empty()) << testing::PrintToString(a->errors);
    EXPECT_EQ(hex_bytes(a->bytes), "E8 05 00 CB C3 CA 02 00 C3");
}

TEST(JumpPasses, FarCallInTheSameSegmentPushesCsAndCallsNear)
{
    auto a = assemble_lines({"CALL remote", "MOV AX,1", "remote PROC FAR", "RETF", "remote ENDP"});
    EXPECT_TRUE(a->errors.empty()) << testing::PrintToString(a->errors);
    EXPECT_EQ(hex_bytes(a->bytes), "0E E8 03 00 B8 01 00 CB");
}

TEST(JumpPasses, FarCallToAnotherSegmentOfAComFailsTheBuild)
{
    // Pass 1 does not know the segments yet; the next pass reports the call.
    auto a = assemble_lines({"#MAKE_COM#", "CODE SEGMENT", "ORG 100h", "CALL remote", "CODE ENDS", "LIB SEGMENT",
                             "remote PROC FAR", "RETF", "remote ENDP", "LIB ENDS"});
    EXPECT_EQ(a->errors, std::vector<std::string>{"(4) Far jump or call into the program needs an EXE: CALL remote"});
}

TEST(JumpPasses, FarCallsSettleWithTheSegmentsTheyName)
{
    // The library's paragraph moves while the jumps before it grow from short to near, and the
    // far call in front of them, which names only the procedure, follows it.
    std::vector<std::string> lines = {"#MAKE_EXE#", "MAIN SEGMENT", "start: CALL remote"};
    for (int i = 0; i < 20; ++i) lines.push_back("JMP far_away");
    lines.insert(lines.end(), {"DB 200 DUP(0)", "far_away: RETF", "MAIN ENDS", "LIB SEGMENT", "remote PROC FAR",
                               "RET", "remote ENDP", "LIB ENDS", "END start"});
    auto reused = assemble_lines(lines);
    ASSERT_TRUE(reused->errors.empty()) << testing::PrintToString(reused->errors);
    // 5 + 20 near jumps + 200 + 1 bytes: the library starts at paragraph 11h.
    EXPECT_EQ(hex_bytes({reused->bytes.begin(), reused->bytes.begin() + 5}), "9A 00 00 11 00");
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    auto every_line = assemble(text, {}, [](AsmState& st) { st.reuse_line_results = false; });
    EXPECT_EQ(reused->bytes, every_line->bytes);
    EXPECT_EQ(reused->st->relocation_table, every_line->st->relocation_table);
}

TEST(JumpPasses, RepeatPrefixAndLabelsComposeWithTheEncoders)
{
    auto a = assemble_lines({"again: REPNE SCASB", "REP", "JCXZ done", "LOOP again", "done: REPZ CMPSW"});
    EXPECT_TRUE(a->errors.empty()) << testing::PrintToString(a->errors);
    EXPECT_EQ(hex_bytes(a->bytes), "F2 AE F3 E3 02 E2 F9 F3 A7");
}

}  // namespace
