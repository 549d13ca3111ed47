/*
 * Checks the encoders for MOV, LEA, XCHG, PUSH, POP, IN and OUT, one source line at a time. Most
 * tests hand a table of encoder, line and expected machine code, written as hex text, to the
 * helpers inherited from EncoderFixture; refused lines are compared with their full error texts.
 * The symbols the lines name come from the fixture constructor, so their offsets reappear in the
 * expected bytes, low byte first. The last test instead collects several instructions in one
 * output and has ndisasm read them back.
 */
#include <gtest/gtest.h>

#include "encoder_fixture.h"
#include "encoding/data_transfer.h"
#include "support/ndisasm.h"

namespace {

// TOTAL a word variable at 0102h, FLAG a byte variable at 0104h, DATA a segment name.
struct DataTransfer : EncoderFixture {
    // The third argument is the operand size the encoders go by: 2 for a word, 1 for a byte, -5
    // for a segment name. Changing an offset here changes the expected bytes below: TOTAL at 0102h
    // appears as "02 01".
    DataTransfer()
    {
        define("TOTAL", 0x102, 2);
        define("FLAG", 0x104, 1);
        define("MSG", 0x110, 1);
        define("DATA", 0, -5);
        add_segment_name(st, "DATA");
    }
};

TEST_F(DataTransfer, MovAccumulatorAndDirectForms)
{
    // AL and AX have short forms without a ModRM byte: A0 and A1 load, A2 and A3 store, the odd
    // opcode being the word one. Other registers need the general form, so BX gives 8B 1E. A size
    // override such as W.FLAG also takes the general form, even with AX.
    expect_encodings({
        {compile_MOV, "MOV AX,TOTAL", "A1 02 01"},
        {compile_MOV, "MOV TOTAL,AX", "A3 02 01"},
        {compile_MOV, "MOV AL,FLAG", "A0 04 01"},
        {compile_MOV, "MOV FLAG,AL", "A2 04 01"},
        {compile_MOV, "MOV AL,[1234h]", "A0 34 12"},
        {compile_MOV, "MOV AX,[1234h]", "A1 34 12"},
        {compile_MOV, "mov ax,total+2", "A1 04 01"},
        {compile_MOV, "MOV AX,ES:TOTAL", "26 A1 02 01"},
        {compile_MOV, "MOV ES:TOTAL,AX", "26 A3 02 01"},
        {compile_MOV, "MOV BX,TOTAL", "8B 1E 02 01"},
        {compile_MOV, "MOV AX,W.FLAG", "8B 06 04 01"},
    });
}

TEST_F(DataTransfer, MovRegisterMemoryAndImmediateForms)
{
    // A memory operand without a size takes it from the value: 5 fits a byte and gives C6, while
    // 300 is 012Ch and gives C7 with the word 2C 01. WORD PTR or the declared size of a variable
    // overrides this, so 7 is stored as a word in TOTAL and as a byte in FLAG.
    expect_encodings({
        {compile_MOV, "MOV AX,5", "B8 05 00"},
        {compile_MOV, "MOV CL,'A'", "B1 41"},
        {compile_MOV, "MOV AX,BX", "8B C3"},
        {compile_MOV, "MOV [BX+SI],AL", "88 00"},
        {compile_MOV, "MOV DX,[BP+4]", "8B 56 04"},
        {compile_MOV, "MOV ES:[DI],AX", "26 89 05"},
        {compile_MOV, "MOV [BX],5", "C6 07 05"},
        {compile_MOV, "MOV [BX],300", "C7 07 2C 01"},
        {compile_MOV, "MOV WORD PTR [BX],5", "C7 07 05 00"},
        {compile_MOV, "MOV TOTAL,7", "C7 06 02 01 07 00"},
        {compile_MOV, "MOV FLAG,7", "C6 06 04 01 07"},
        {compile_MOV, "MOV AH,[SI]", "8A 24"},
        {compile_MOV, "MOV AL,-1", "B0 FF"},
        {compile_MOV, "MOV SP,0FFFEh", "BC FE FF"},
    });
}

TEST_F(DataTransfer, MovSegmentRegisterForms)
{
    // 8E loads a segment register and 8C stores one; its number sits in the middle field of the
    // ModRM byte (ES 0, CS 1, SS 2, DS 3). In MOV [BX],CS the byte 0F is 00 001 111: no
    // displacement, CS, [BX].
    expect_encodings({
        {compile_MOV, "MOV DS,AX", "8E D8"},
        {compile_MOV, "MOV AX,DS", "8C D8"},
        {compile_MOV, "MOV ES,[BX]", "8E 07"},
        {compile_MOV, "MOV SS,TOTAL", "8E 16 02 01"},
        {compile_MOV, "MOV [BX],CS", "8C 0F"},
        {compile_MOV, "MOV TOTAL,ES", "8C 06 02 01"},
        {compile_MOV, "MOV DS,CS:[SI]", "2E 8E 1C"},
    });
}

TEST_F(DataTransfer, MovOfASegmentNameRecordsARelocation)
{
    encode(compile_MOV, "MOV AX,DATA");
    EXPECT_EQ(emitted_hex(), "B8 00 00");
    // The 1 is the offset of the immediate word, just behind the one-byte opcode B8; this is the
    // word the loader has to adjust.
    EXPECT_EQ(st.relocation_table, std::vector<std::string>{"1 0"});
}

TEST_F(DataTransfer, MovValueTooBigIsReportedWithoutStopping)
{
    // 70000 exceeds the 65535 a word can hold. A zero word is emitted in its place, so the
    // instruction keeps its three bytes and the following lines keep their addresses.
    encode(compile_MOV, "MOV AX,70000");
    EXPECT_EQ(emitted_hex(), "B8 00 00");
    EXPECT_EQ(errors(), std::vector<std::string>{"Cannot be evaluated (value maybe too big)!"});
    EXPECT_TRUE(st.compiling);
    EXPECT_FALSE(st.operand_tests.failed());
}

TEST_F(DataTransfer, MovRefusalsAreExplained)
{
    // Each refusal gives two messages in a fixed order, first the rejected line and then the
    // reason. The trailing blanks and the double blank after the mnemonic are part of the compared
    // text.
    const std::string mismatch = "Operands do not match: ";
    expect_refused(compile_MOV, "MOV AL,TOTAL",
                   {"Wrong parameters: MOV  AL,TOTAL",
                    mismatch + "8 bit Register and 16 bit Effective Address (add 'b.' before EA) "});
    expect_refused(compile_MOV, "MOV CS,AX",
                   {"Wrong parameters: MOV  CS,AX", "CS cannot be modified directly (use far JMP or CALL) "});
    expect_refused(compile_MOV, "MOV DS,ES",
                   {"Wrong parameters: MOV  DS,ES", "Segment Registers cannot go together! "});
    expect_refused(compile_MOV, "MOV AL,BX", {"Wrong parameters: MOV  AL,BX", mismatch + "8 bit and 16 bit Register "});
    expect_refused(compile_MOV, "MOV [BX],[SI]",
                   {"Wrong parameters: MOV  [BX],[SI]", "Cannot operate between 2 memory locations! "});
}

TEST_F(DataTransfer, MovWithAMissingOperandReportsTwice)
{
    encode(compile_MOV, "MOV AX");
    EXPECT_EQ(st.output_count, 0);
    EXPECT_FALSE(st.compiling);
    // Stops the test before the indexing below if a message is absent; further messages may follow
    // these two.
    ASSERT_GE(errors().size(), 2u);
    EXPECT_EQ(errors()[0], "not enough operands for MOV");
    EXPECT_EQ(errors()[1], "Wrong parameters: MOV  AX");
}

TEST_F(DataTransfer, LeaForms)
{
    // An address known at assembly time becomes a MOV of a constant, one byte shorter than a real
    // LEA: TOTAL+4 is 0106h, so SI gets BE 06 01. As soon as a base or index register takes part,
    // 8D is needed; there -20 is stored as the signed byte EC.
    expect_encodings({
        {compile_LEA, "LEA SI,TOTAL", "BE 02 01"},
        {compile_LEA, "LEA SI,TOTAL+4", "BE 06 01"},
        {compile_LEA, "LEA DI,[1234h]", "BF 34 12"},
        {compile_LEA, "LEA BX,[BP+SI+2]", "8D 5A 02"},
        {compile_LEA, "LEA DX,MSG", "BA 10 01"},
        {compile_LEA, "LEA SI,W.MSG[BX]", "8D B7 10 01"},
        {compile_LEA, "LEA AX,DATA", "B8 00 00"},
        // The address of a byte array's element, or of BYTE PTR memory, as MASM takes it.
        {compile_LEA, "LEA SI,MSG[BX]", "8D B7 10 01"},
        {compile_LEA, "LEA SI, BYTE PTR [BP-20]", "8D 76 EC"},
        {compile_LEA, "LEA DI,ES:MSG[SI+1]", "26 8D BC 11 01"},
    });
    // The destination must be a 16-bit register and the source must have an address, which a
    // register has not.
    expect_refused(compile_LEA, "LEA AX,BX", {"Wrong parameters: LEA  AX,BX"});
    expect_refused(compile_LEA, "LEA SI,AL", {"Wrong parameters: LEA  SI,AL"});
    expect_refused(compile_LEA, "LEA AL,TOTAL", {"Wrong parameters: LEA  AL,TOTAL"});
}

TEST_F(DataTransfer, XchgForms)
{
    // With AX on either side, two word registers exchange in one byte, 90h plus the number of the
    // other register, so DX (2) gives 92 in both orders. Operand order does not matter with memory
    // either: both lines with [SI] give 86 04.
    expect_encodings({
        {compile_XCHG, "XCHG AX,DX", "92"},
        {compile_XCHG, "XCHG DX,AX", "92"},
        {compile_XCHG, "XCHG AX,AX", "90"},
        {compile_XCHG, "XCHG AL,[SI]", "86 04"},
        {compile_XCHG, "XCHG [SI],AL", "86 04"},
        {compile_XCHG, "XCHG BX,CX", "87 D9"},
        {compile_XCHG, "XCHG TOTAL,SI", "87 36 02 01"},
        {compile_XCHG, "XCHG DL,ES:[BX]", "26 86 17"},
    });
    expect_refused(compile_XCHG, "XCHG AL,BX",
                   {"Wrong parameters: XCHG  AL,BX", "Operands do not match: 8 bit and 16 bit Register "});
    expect_refused(compile_XCHG, "XCHG AX,NOWHERE",
                   {"Wrong parameters: XCHG  AX,NOWHERE",
                    "Second operand is undefined variable(?), no zero before hex number(?) "});
}

TEST_F(DataTransfer, PushAndPopForms)
{
    // 6A sign-extends its byte, so it serves only -128 to 127. 200 would come out as 0FFC8h and
    // therefore takes the word form 68 C8 00. [BP] without a displacement has no encoding of its
    // own, since that pattern means a direct address; hence the zero byte in 8F 46 00.
    expect_encodings({
        {compile_PUSH, "PUSH AX", "50"},
        {compile_PUSH, "PUSH DI", "57"},
        {compile_PUSH, "PUSH CS", "0E"},
        {compile_PUSH, "push ds", "1E"},
        {compile_PUSH, "PUSH ES", "06"},
        {compile_PUSH, "PUSH SS", "16"},
        {compile_PUSH, "PUSH TOTAL", "FF 36 02 01"},
        {compile_PUSH, "PUSH [BX]", "FF 37"},
        {compile_PUSH, "PUSH ES:[BP+2]", "26 FF 76 02"},
        {compile_PUSH, "PUSH -1", "6A FF"},
        {compile_PUSH, "PUSH 127", "6A 7F"},
        {compile_PUSH, "PUSH 200", "68 C8 00"},
        {compile_PUSH, "PUSH 1234h", "68 34 12"},
        {compile_PUSH, "PUSH WORD 5", "68 05 00"},
        {compile_POP, "POP DS", "1F"},
        {compile_POP, "POP ES", "07"},
        {compile_POP, "POP SS", "17"},
        {compile_POP, "POP DI", "5F"},
        {compile_POP, "POP [BP]", "8F 46 00"},
        {compile_POP, "POP TOTAL", "8F 06 02 01"},
    });
    // CS can be pushed but not popped, and the stack takes words only, which rules out AL and
    // FLAG. BYTE 200 fails because 200 is beyond the signed byte range.
    expect_refused(compile_POP, "POP CS", {"Wrong parameters: POP  CS"});
    expect_refused(compile_POP, "POP AL", {"Wrong parameters: POP  AL"});
    expect_refused(compile_POP, "POP 5", {"Wrong parameters: POP  5"});
    expect_refused(compile_PUSH, "PUSH FLAG", {"Wrong parameters: PUSH  FLAG"});
    expect_refused(compile_PUSH, "PUSH BYTE 200", {"Wrong parameters: PUSH  BYTE 200"});
}

TEST_F(DataTransfer, InAndOutForms)
{
    // Bit 0 of the opcode selects AX over AL and bit 1 selects OUT over IN. A constant port adds
    // one byte, so 255 is the highest; a port in DX adds none.
    expect_encodings({
        {compile_IN, "IN AL,DX", "EC"},
        {compile_IN, "in ax,dx", "ED"},
        {compile_IN, "IN AL,60h", "E4 60"},
        {compile_IN, "IN AX,60h", "E5 60"},
        {compile_OUT, "OUT DX,AL", "EE"},
        {compile_OUT, "OUT DX,AX", "EF"},
        {compile_OUT, "OUT 21h,AL", "E6 21"},
        {compile_OUT, "OUT 255,AX", "E7 FF"},
    });
}

TEST_F(DataTransfer, InAndOutRefusalsNameTheLine)
{
    const struct {
        Encoder encode;
        const char* line;
        const char* message;
    } cases[] = {
        {compile_IN, "IN AL,300", "First operand (port) should be 0..255 or DX."},
        {compile_IN, "IN BL,DX", "First operand can be AL or AX only!"},
        {compile_IN, "IN DX,AL", "Second operand cannot be AL or AX!"},
        {compile_IN, "IN BL,20h", "First parameter can be AL or AX only."},
        {compile_OUT, "OUT 20h,BL", "Second parameter can be AL or AX only."},
        {compile_OUT, "OUT AL,DX", "First operand cannot be AL or AX!"},
        {compile_OUT, "OUT DX,BL", "Second operand can be AL or AX only!"},
        {compile_OUT, "OUT 300,AL", "First operand (port) should be 0..255 or DX."},
    };
    // Unlike the refusals above, these give a single message that starts with the source line
    // exactly as written.
    for (const auto& c : cases) expect_refused(c.encode, c.line, {std::string(c.line) + " - " + c.message});
}

TEST_F(DataTransfer, NdisasmReadsTheFormsBack)
{
    const std::vector<std::pair<Encoder, const char*>> lines = {
        {compile_MOV, "MOV DX,[BP+4]"}, {compile_MOV, "MOV [BX],300"},     {compile_MOV, "MOV ES,[BX]"},
        {compile_MOV, "MOV AX,DS"},     {compile_LEA, "LEA BX,[BP+SI+2]"}, {compile_XCHG, "XCHG AL,[SI]"},
        {compile_PUSH, "PUSH -1"},      {compile_PUSH, "PUSH [BX]"},       {compile_POP, "POP [BP]"},
        {compile_IN, "IN AX,60h"},      {compile_OUT, "OUT DX,AL"},
    };
    restart();
    // Calls the encoders directly, because the fixture's encode helper, hidden here by the loop
    // variable, starts afresh on each call. This way the bytes of all lines pile up in order.
    for (const auto& [encode, line] : lines) encode(st, line);
    // A refused line would leave a gap in the bytes and make the comparison below misleading.
    ASSERT_TRUE(errors().empty());
    // Empty text for a non-empty program is taken as a sign that the tool cannot be run, so the
    // test is skipped rather than failed.
    if (ndisasm(emitted()).empty()) GTEST_SKIP() << "ndisasm is not available";
    EXPECT_EQ(ndisasm_text(emitted()),
              "mov dx,[bp+0x4]; mov word [bx],0x12c; mov es,[bx]; mov ax,ds; lea bx,[bp+si+0x2]; "
              "xchg al,[si]; push byte -0x1; push word [bx]; pop word [bp+0x0]; in ax,0x60; out dx,al");
}

}  // namespace
