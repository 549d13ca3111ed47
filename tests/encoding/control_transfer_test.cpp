#include <gtest/gtest.h>

#include "encoder_fixture.h"
#include "encoding/control_transfer.h"
#include "support/ndisasm.h"

namespace {

// The location counter stands at 0100h in a segment that starts at 0.
struct ControlTransfer : EncoderFixture {
    ControlTransfer()
    {
        define("NEAR_L", 0x120, -1);
        define("FAR_AWAY", 0x300, -1);
        add_primary_symbol(st, "P1", 0x200, -1, "NEAR", "");
        add_primary_symbol(st, "P2", 0x400, -1, "FAR", "");
        define("TOTAL", 0x102, 2);
        define("DVEC", 0x104, 4);
        start = 0x100;
    }
};

TEST_F(ControlTransfer, ConditionalJumpsAndLoopsAreTwoBytes)
{
    expect_encodings({
        {compile_JCC_LOOP, "JZ NEAR_L", "74 1E"},
        {compile_JCC_LOOP, "LOOP NEAR_L", "E2 1E"},
        {compile_JCC_LOOP, "JCXZ NEAR_L", "E3 1E"},
        {compile_JCC_LOOP, "jnz near_l", "75 1E"},
        {compile_JCC_LOOP, "JNZ $-2", "75 FE"},
        {compile_JCC_LOOP, "JZ $+0", "74 00"},
        {compile_JCC_LOOP, "JC NEAR_L:", "72 1E"},
        {compile_JCC_LOOP, "LOOPNZ  NEAR_L", "E0 1E"},
        {compile_JCC_LOOP, "JA 0100h", "77 FE"},
        {compile_JCC_LOOP, "JG 0181h", "7F 7F"},
        {compile_JCC_LOOP, "JL 0082h", "7C 80"},
    });
}

TEST_F(ControlTransfer, ConditionalJumpOutOfRangeKeepsItsSize)
{
    encode(compile_JCC_LOOP, "JZ FAR_AWAY");
    EXPECT_EQ(emitted_hex(), "90 90");
    EXPECT_EQ(st.location_counter, 0x102);
    EXPECT_TRUE(st.compiling);
    EXPECT_EQ(errors(), std::vector<std::string>{"Condition Jump out of range!: JZ FAR_AWAY"});

    // In pass 1 every label is at 0: far into the segment the distance only looks too long.
    add_primary_symbol(st, "LATER", 0, -1, "LABEL", "");
    encode_at(compile_JCC_LOOP, "JNZ LATER", 0x200);
    EXPECT_EQ(emitted_hex(), "90 90");
    EXPECT_TRUE(st.compiling);
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "? Condition Jump out of range!: JNZ LATER - This may be caused by following errors!"});
}

TEST_F(ControlTransfer, ConditionalJumpRefusals)
{
    expect_refused(compile_JCC_LOOP, "JZ UNDEFINED_NAME", {"Undeclared label: JZ UNDEFINED_NAME"});
    expect_refused(compile_JCC_LOOP, "JZ :", {"Not valid label: JZ :"});
    expect_refused(compile_JCC_LOOP, "JZ", {"Undeclared label: JZ"});
    // A "$" target must be followed by a constant; nothing may silently vanish from the output.
    expect_refused(compile_JCC_LOOP, "JZ $+AX", {"Undeclared label: JZ $+AX"});
}

TEST_F(ControlTransfer, JumpForms)
{
    expect_encodings({
        {compile_JMP, "JMP NEAR_L", "EB 1E"},
        {compile_JMP, "JMP FAR_AWAY", "E9 FD 01"},
        {compile_JMP, "JMP 0100h", "EB FE"},
        {compile_JMP, "JMP BX", "FF E3"},
        {compile_JMP, "JMP TOTAL", "FF 26 02 01"},
        {compile_JMP, "JMP [BX+2]", "FF 67 02"},
        {compile_JMP, "JMP 1234h:0005h", "EA 05 00 34 12"},
        {compile_JMP, "JMP ES:[DI]", "26 FF 25"},
        {compile_JMP, "JMP NEAR_L:", "EB 1E"},
        {compile_JMP, "JMP $+0", "EB 00"},
        {compile_JMP, "JMP $-2", "EB FE"},
        {compile_JMP, "JMP $+200", "E9 C8 00"},
        {compile_JMP, "JMP P1", "E9 FD 00"},
        {compile_JMP, "JMP 0181h", "EB 7F"},
        {compile_JMP, "JMP 0182h", "E9 7F 00"},
    });
}

TEST_F(ControlTransfer, JumpRefusals)
{
    expect_refused(compile_JMP, "JMP :", {"Not valid parameter for: JMP JMP :"});
    expect_refused(compile_JMP, "JMP NOWHERE", {"Wrong parameters: JMP NOWHERE"});
    expect_refused(compile_JMP, "JMP AL", {"Wrong parameters: JMP AL"});
    expect_refused(compile_JMP, "JMP $+BX", {"Wrong parameters: JMP $+BX"});
}

TEST_F(ControlTransfer, CallForms)
{
    expect_encodings({
        {compile_CALL, "CALL P1", "E8 FD 00"},
        {compile_CALL, "CALL NEAR_L", "E8 1D 00"},
        {compile_CALL, "CALL BX", "FF D3"},
        {compile_CALL, "CALL TOTAL", "FF 16 02 01"},
        {compile_CALL, "CALL ES:[DI]", "26 FF 15"},
        {compile_CALL, "CALL 0F000h:0FFF0h", "9A F0 FF 00 F0"},
        {compile_CALL, "call p1:", "E8 FD 00"},
        {compile_CALL, "CALL 0100h", "E8 FD FF"},
        {compile_CALL, "CALL [BP+SI]", "FF 12"},
    });
}

TEST_F(ControlTransfer, CallToAFarProcedureOfThisSegmentPushesCs)
{
    // PUSH CS, then a near call: the same return address as a far call, with no relocation.
    for (const int type : {type_COM, type_EXE}) {
        st.output_type = type;
        encode(compile_CALL, "CALL P2");
        EXPECT_EQ(emitted_hex(), "0E E8 FC 02");
        EXPECT_TRUE(st.relocation_table.empty());
    }
    encode(compile_CALL, "CALL NEAR PTR P2");
    EXPECT_EQ(emitted_hex(), "E8 FD 02");
    // A jump needs no return address: the short or near form reaches it.
    encode(compile_JMP, "JMP P2");
    EXPECT_EQ(emitted_hex(), "E9 FD 02");
}

// In segment CODE, with the FAR procedure P3 at 10h in segment LIB, at paragraph 20h.
struct OtherSegment : ControlTransfer {
    OtherSegment()
    {
        add_primary_symbol(st, "LIB", 0x20, -5, "SEGMENT", "(ITSELF)");
        add_primary_symbol(st, "P3", 0x10, -1, "FAR", "LIB");
        add_primary_symbol(st, "L3", 0x12, -1, "LABEL", "LIB");
        st.segment_name = "CODE";
    }
};

TEST_F(OtherSegment, CallToItsFarProcedureIsFarAndRelocated)
{
    st.output_type = type_EXE;
    expect_encodings({
        {compile_CALL, "CALL P3", "9A 10 00 20 00"},
        {compile_JMP, "JMP P3", "EA 10 00 20 00"},
        {compile_CALL, "CALL FAR PTR L3", "9A 12 00 20 00"},
    });
    // The loader adds the program's segment to the segment word, the last two bytes of each.
    EXPECT_EQ(st.relocation_table, std::vector<std::string>(3, "103 0"));
}

TEST_F(OtherSegment, FarTransferToALabelNeedsAnExe)
{
    // Reported without stopping, as other faults that leave the next lines their places.
    for (const int type : {type_COM, type_BIN, type_BOOT}) {
        st.output_type = type;
        for (const auto& [encoder, line] : {std::pair<Encoder, std::string>{compile_CALL, "CALL P3"},
                                            {compile_JMP, "JMP FAR PTR NEAR_L"}}) {
            encode(encoder, line);
            EXPECT_EQ(st.output_count, 0) << line;
            EXPECT_TRUE(st.compiling) << line;
            EXPECT_EQ(errors(), std::vector<std::string>{"Far jump or call into the program needs an EXE: " + line});
        }
    }
    // A constant segment needs no relocation.
    expect_encodings({{compile_JMP, "JMP 0FFFFh:0000h", "EA 00 00 FF FF"}});
}

TEST_F(ControlTransfer, DoublewordVariableIsAFarPointer)
{
    expect_encodings({
        {compile_CALL, "CALL DVEC", "FF 1E 04 01"},
        {compile_JMP, "JMP DVEC", "FF 2E 04 01"},
        {compile_JMP, "jmp cs:dvec", "2E FF 2E 04 01"},
        {compile_CALL, "CALL DVEC[BX]", "FF 9F 04 01"},
        {compile_CALL, "CALL DWORD PTR DVEC", "FF 1E 04 01"},
        // A word size reads the offset word alone: a near transfer.
        {compile_CALL, "CALL WORD PTR DVEC", "FF 16 04 01"},
        {compile_JMP, "JMP WORD PTR DVEC+2", "FF 26 06 01"},
    });
    expect_refused(compile_JMP, "JMP NEAR PTR DVEC", {"Wrong parameters: JMP NEAR PTR DVEC"});
}

TEST_F(ControlTransfer, CallRefusals)
{
    expect_refused(compile_CALL, "CALL :", {"Not valid parameter for: CALL CALL :"});
    expect_refused(compile_CALL, "CALL NOWHERE", {"Wrong parameters: CALL NOWHERE"});
}

TEST_F(ControlTransfer, DisplacementsWrapAroundTheSegment)
{
    // A target behind the start of the segment is reached backwards across 0FFFFh.
    encode_at(compile_JMP, "JMP 0FFF0h", 0x10);
    EXPECT_EQ(emitted_hex(), "EB DE");
    encode_at(compile_CALL, "CALL NEAR_L", 0xFFF0);
    EXPECT_EQ(emitted_hex(), "E8 2D 01");
}

TEST_F(ControlTransfer, TargetsCountFromTheSegmentStart)
{
    st.segment_start = 0x40;
    encode(compile_JMP, "JMP NEAR_L");  // at 0160h
    EXPECT_EQ(emitted_hex(), "EB 5E");
    encode(compile_JCC_LOOP, "JZ 0F0h");  // at 0130h
    EXPECT_EQ(emitted_hex(), "74 2E");
}

TEST_F(ControlTransfer, NdisasmReadsTheTargetsBack)
{
    // The decoder starts counting at 0, the instructions stand at 0100h: targets read 100h less.
    restart();
    st.location_counter = 0x100;
    const std::vector<std::pair<Encoder, const char*>> lines = {
        {compile_JCC_LOOP, "JZ NEAR_L"}, {compile_JMP, "JMP FAR_AWAY"},        {compile_CALL, "CALL P1"},
        {compile_JMP, "JMP [BX+2]"},     {compile_CALL, "CALL 0F000h:0FFF0h"}, {compile_JCC_LOOP, "LOOP 0100h"},
    };
    for (const auto& [encode, line] : lines) encode(st, line);
    ASSERT_TRUE(errors().empty());
    if (ndisasm(emitted()).empty()) GTEST_SKIP() << "ndisasm is not available";
    EXPECT_EQ(ndisasm_text(emitted()), "jz 0x20; jmp 0x200; call 0x100; jmp [bx+0x2]; call 0xf000:0xfff0; loop 0x0");
}

}  // namespace
