// Whole programs with a memory model: segments reopened where they stopped, written-out
// segments beside the simplified ones, ORG in a segment, the stack, the start-up code, and
// procedures far by the model. The image is what the layout placed.
#include <gtest/gtest.h>

#include "output/segment_image.h"
#include "support/assemble.h"
#include "support/ndisasm.h"

namespace {

// Keeps the assembly alive beside its image, so that the records handed out by symbol(), which
// belong to the state in a, stay valid as long as the Built does.
struct Built {
    std::unique_ptr<Assembly> a;
    std::vector<uint8_t> image;
    // The tests look names up in capitals even where the source has them in small letters: b in
    // the source is found as "B".
    const SymbolRecord* symbol(const char* name) const { return a->st->primary_symbols.find(name); }
};

// Assembles the lines and lays out the result, without checking for errors: some tests expect
// them, so each test looks at a->errors itself.
Built build(const std::vector<std::string>& lines)
{
    Built b{assemble_lines(lines), {}};
    const std::string placed = placed_image(*b.a->st);
    // Copied into unsigned bytes, because a plain char may be signed and 90h would then not
    // compare equal to 0x90.
    b.image.assign(placed.begin(), placed.end());
    return b;
}

// Nothing is clipped here: from + count must not exceed the size of bytes.
std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, size_t from, size_t count)
{
    return {bytes.begin() + long(from), bytes.begin() + long(from + count)};
}

TEST(ModelPrograms, ReopenedSegmentsContinueWhereTheyStopped)
{
    // The code is 3 + 4 + 4 = 11 bytes, so the data begins at 0Ch after one fill byte. b lands at
    // 0Dh, directly behind a; had the second .DATA started afresh, both would share one offset.
    Built b = build({".MODEL SMALL", ".DATA", "a DB 1", ".CODE", "start: MOV AL, a", ".DATA", "b DB 2", ".CODE",
                     "MOV BL, b", ".EXIT", "END start"});
    ASSERT_TRUE(b.a->errors.empty()) << ::testing::PrintToString(b.a->errors);
    // 11 bytes of code, then _DATA on the next word: DGROUP's frame is paragraph 0.
    EXPECT_EQ(ndisasm_text(slice(b.image, 0, 11)), "mov al,[0xc]; mov bl,[0xd]; mov ah,0x4c; int 0x21");
    EXPECT_EQ(slice(b.image, 11, 3), (std::vector<uint8_t>{0, 1, 2}));
    // The symbol carries the group and not _DATA, matching the operands above, which count from
    // the group's frame.
    EXPECT_EQ(b.symbol("B")->segment, "DGROUP");
    EXPECT_EQ(b.symbol("START")->segment, "_TEXT");
}

TEST(ModelPrograms, WrittenOutSegmentsReopenBesideTheModelsOwn)
{
    Built b = build({".MODEL SMALL", ".STACK 40h", "DATA SEGMENT", "x DW 1", "DATA ENDS", "CODE SEGMENT",
                     "start: MOV AX, DATA", "CODE ENDS", "DATA SEGMENT", "y DW 2", "DATA ENDS", "CODE SEGMENT",
                     "MOV BX, y", "MOV AX, 4C00h", "INT 21h", "CODE ENDS", "END start"});
    ASSERT_TRUE(b.a->errors.empty()) << ::testing::PrintToString(b.a->errors);
    // DOSSEG's order puts segments outside DGROUP in the order written: DATA, then CODE.
    EXPECT_EQ(b.symbol("DATA")->offset, 0);
    // For a segment the offset is a paragraph number: DATA's four bytes fill up to 10h, so CODE is
    // paragraph 1 and its bytes are read from 10h below.
    EXPECT_EQ(b.symbol("CODE")->offset, 1);
    // x takes offsets 0 and 1, so y, written after DATA was reopened, follows at 2.
    EXPECT_EQ(b.symbol("Y")->offset, 2);
    EXPECT_EQ(ndisasm_text(slice(b.image, 0x10, 12)), "mov ax,0x0; mov bx,[0x2]; mov ax,0x4c00; int 0x21");
    // The entry is hexadecimal, the word's offset and then the start of its segment: the immediate
    // of MOV AX, DATA lies one byte into CODE, which starts at 10h. MOV BX, y takes an offset and
    // needs no entry.
    EXPECT_EQ(b.a->st->relocation_table, std::vector<std::string>{"1 10"});
}

TEST(ModelPrograms, OrgCountsFromTheOpenSegment)
{
    Built b = build({".MODEL SMALL", ".CODE", "ORG 10h", "start: NOP", ".EXIT", "END start"});
    ASSERT_TRUE(b.a->errors.empty()) << ::testing::PrintToString(b.a->errors);
    EXPECT_EQ(b.symbol("START")->offset, 0x10);
    // The gap before ORG is part of the image: 10h bytes, one for NOP and four for .EXIT give 15h.
    EXPECT_EQ(b.image.size(), 0x15u);
    EXPECT_EQ(b.image[0x10], 0x90);
}

TEST(ModelPrograms, StartupCodeByTheStack)
{
    Built near = build({".MODEL SMALL", ".STACK", ".CODE", "main: .STARTUP", "NOP", ".EXIT", "END main"});
    ASSERT_TRUE(near.a->errors.empty()) << ::testing::PrintToString(near.a->errors);
    // With the stack in DGROUP the code makes SS equal to DS. The paragraphs between the two,
    // times 16, are added to SP so that SS:SP still points at the same byte, with interrupts off
    // while the pair is changed. The code is 28 bytes in all, so the data after it has its frame
    // at paragraph 1.
    EXPECT_EQ(ndisasm_text(slice(near.image, 0, 24)),
              "mov dx,0x1; mov ds,dx; mov bx,ss; sub bx,dx; shl bx,1; shl bx,1; shl bx,1; shl bx,1; cli; "
              "mov ss,dx; add sp,bx; sti; nop");
    // The start-up code is the entry, whatever END names.
    EXPECT_EQ(near.a->st->entry_label, "@Startup");
    EXPECT_EQ(near.symbol("@STARTUP")->offset, 0);

    // With FARSTACK the start-up code just loads DS. The code is 9 bytes, the stack runs from 10h
    // to 410h, and so DGROUP is paragraph 41h.
    Built far = build({".MODEL SMALL, FARSTACK", ".STACK", ".CODE", ".STARTUP", ".EXIT", "END"});
    ASSERT_TRUE(far.a->errors.empty()) << ::testing::PrintToString(far.a->errors);
    // A stack outside DGROUP comes before it: 400h bytes after the code.
    EXPECT_EQ(ndisasm_text(far.image), "mov dx,0x41; mov ds,dx; mov ah,0x4c; int 0x21");
    EXPECT_EQ(far.symbol("@STACK")->offset, far.symbol("STACK")->offset);  // a stack of its own
}

TEST(ModelPrograms, StackDirectivesAddUp)
{
    Built b = build({".MODEL SMALL", ".STACK 100h", ".STACK 50h", ".CODE", "start: .EXIT", "END start"});
    ASSERT_TRUE(b.a->errors.empty()) << ::testing::PrintToString(b.a->errors);
    // Sizes are hexadecimal: 100h + 50h = 150h. _DATA is listed with size 0 although the source
    // has no .DATA.
    EXPECT_EQ(b.a->st->segment_sizes,
              (std::vector<std::string>{"_TEXT 4 CODE", "_DATA 0 DATA", "STACK 150 STACK"}));
}

TEST(ModelPrograms, ProceduresAreFarInTheModelsWithFarCode)
{
    Built b = build({".MODEL MEDIUM", ".CODE", "main PROC", "RET", "main ENDP", "helper PROC NEAR", "RET",
                     "helper ENDP", "END main"});
    ASSERT_TRUE(b.a->errors.empty()) << ::testing::PrintToString(b.a->errors);
    EXPECT_EQ(b.symbol("MAIN")->kind, "FAR");
    EXPECT_EQ(b.symbol("HELPER")->kind, "NEAR");
    // RET takes its form from the procedure around it: main has no distance and follows the model,
    // while the NEAR written on helper wins over it.
    EXPECT_EQ(ndisasm_text(b.image), "retf; ret");
    Built small = build({".MODEL SMALL", ".CODE", "main PROC", "RET", "main ENDP", "END main"});
    EXPECT_EQ(small.symbol("MAIN")->kind, "NEAR");
}

TEST(ModelPrograms, OnlyWrittenOutSegmentsWantTheirEnds)
{
    Built open = build({".MODEL SMALL", "CODE SEGMENT", "start: NOP", "END start"});
    EXPECT_EQ(open.a->errors, std::vector<std::string>{"(0) No ENDS for: CODE"});  // after the last line
    Built simplified = build({".MODEL SMALL", ".CODE", "start: NOP", "END start"});
    EXPECT_TRUE(simplified.a->errors.empty()) << ::testing::PrintToString(simplified.a->errors);
    // An ENDS for a name that was not opened is reported at its own line, counted from 1, even
    // while .CODE has a segment open.
    Built unmatched = build({".MODEL SMALL", ".CODE", "start: NOP", "DATA ENDS", "END start"});
    EXPECT_EQ(unmatched.a->errors, std::vector<std::string>{"(4) DATA ENDS - unmatched!"});
}

}  // namespace
