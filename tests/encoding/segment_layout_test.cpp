// The layout of a program with a memory model: which segment each directive opens, their
// order and alignment in the image, DGROUP's frame, and the names a program uses as segments.
#include <gtest/gtest.h>

#include "encoding/segment_layout.h"

namespace {

// Gives a layout that already holds two segments, _TEXT at index 0 and _DATA at index 1. The model
// must be set before define_model_segments is called.
SegmentLayout small_model()
{
    SegmentLayout layout;
    layout.model = MemoryModel::small;
    define_model_segments(layout);
    return layout;
}

// Returns a reference so that tests can set sizes in place. A negative index from the lookup turns
// into a huge size_t, and at() then throws instead of reaching another segment.
LayoutSegment& named(SegmentLayout& layout, const char* name)
{
    return layout.segments.at(size_t(find_segment(layout, name)));
}

// The operand names a code segment only where the model has far code: "second" gives SECOND under
// medium, while "main" under compact still gives _TEXT. Far data takes its name from the operand
// under the small model too, and names come out in upper case.
TEST(SegmentLayout, DirectivesOpenTheModelsSegments)
{
    struct Case {
        MemoryModel model;
        const char* directive;
        const char* operand;
        const char* name;
        const char* segment_class;
        SegmentAlign align;
        bool in_dgroup;
    } cases[] = {
        {MemoryModel::small, ".CODE", "", "_TEXT", "CODE", SegmentAlign::word, false},
        {MemoryModel::small, "codeseg", "other", "_TEXT", "CODE", SegmentAlign::word, false},  // near code: one
        {MemoryModel::compact, ".CODE", "main", "_TEXT", "CODE", SegmentAlign::word, false},
        {MemoryModel::medium, ".CODE", "second", "SECOND", "CODE", SegmentAlign::word, false},
        {MemoryModel::large, ".Code", "", "_TEXT", "CODE", SegmentAlign::word, false},
        {MemoryModel::small, ".DATA", "", "_DATA", "DATA", SegmentAlign::word, true},
        {MemoryModel::small, "DATASEG", "", "_DATA", "DATA", SegmentAlign::word, true},
        {MemoryModel::small, ".data?", "", "_BSS", "BSS", SegmentAlign::word, true},
        {MemoryModel::small, "UDATASEG", "", "_BSS", "BSS", SegmentAlign::word, true},
        {MemoryModel::small, ".CONST", "", "CONST", "CONST", SegmentAlign::word, true},
        {MemoryModel::huge, ".FARDATA", "", "FAR_DATA", "FAR_DATA", SegmentAlign::para, false},
        {MemoryModel::small, "FARDATA", "tables", "TABLES", "FAR_DATA", SegmentAlign::para, false},
        {MemoryModel::small, ".FARDATA?", "", "FAR_BSS", "FAR_BSS", SegmentAlign::para, false},
        {MemoryModel::small, ".STACK", "", "STACK", "STACK", SegmentAlign::para, true},
        {MemoryModel::small, "STACK", "", "STACK", "STACK", SegmentAlign::para, true},
    };
    for (const Case& c : cases) {
        SegmentLayout layout;
        layout.model = c.model;
        const auto kind = simplified_segment_of(c.directive);
        ASSERT_TRUE(kind) << c.directive;
        // The layout supplies the model; the result is a description that has not been added to
        // any layout.
        const LayoutSegment s = simplified_segment(layout, *kind, c.operand);
        EXPECT_EQ(s.name, c.name) << c.directive;
        EXPECT_EQ(s.segment_class, c.segment_class) << c.directive;
        EXPECT_EQ(s.align, c.align) << c.directive;
        EXPECT_EQ(s.in_dgroup, c.in_dgroup) << c.directive;
    }
    // A far stack keeps its own frame, so the flag alone takes the stack segment out of DGROUP.
    SegmentLayout far_stack;
    far_stack.far_stack = true;
    EXPECT_FALSE(simplified_segment(far_stack, SimplifiedSegment::stack, "").in_dgroup);
    // STACK works without its dot, but CODE and DATA do not; their dotless forms are CODESEG and
    // DATASEG.
    for (const char* word : {"CODE", ".DATAX", "DATA", ".MODEL", ""}) EXPECT_FALSE(simplified_segment_of(word)) << word;
}

// Missing parts get defaults: paragraph alignment and the class NONE. The class comes from the
// quoted text and not from the combine type, and a class that merely contains CODE, such as
// 'MyCode', still marks the segment as code.
TEST(SegmentLayout, SegmentLinesGiveNameAlignmentAndClass)
{
    struct Case {
        const char* line;
        const char* name;
        const char* segment_class;
        SegmentAlign align;
        bool code;
    } cases[] = {
        {"DATA SEGMENT", "DATA", "NONE", SegmentAlign::para, false},
        {"code segment word public 'CODE'", "CODE", "CODE", SegmentAlign::word, true},
        {"Stk SEGMENT PARA STACK 'STACK'", "STK", "STACK", SegmentAlign::para, false},
        {"S1 SEGMENT BYTE 'MyCode'", "S1", "MYCODE", SegmentAlign::byte, true},
        {"S2 SEGMENT PAGE", "S2", "NONE", SegmentAlign::page, false},
        {"S3 SEGMENT DWORD 'far_data'", "S3", "FAR_DATA", SegmentAlign::dword, false},
    };
    for (const Case& c : cases) {
        const LayoutSegment s = explicit_segment(c.line);
        EXPECT_EQ(s.name, c.name) << c.line;
        EXPECT_EQ(s.segment_class, c.segment_class) << c.line;
        EXPECT_EQ(s.align, c.align) << c.line;
        EXPECT_EQ(s.code, c.code) << c.line;
    }
}

TEST(SegmentLayout, ModelOrdersTheImageAsDossegDoes)
{
    // Named in the source as: stack, data, a far data segment, constants, code, a second
    // code segment, uninitialised data.
    SegmentLayout layout = small_model();
    for (SimplifiedSegment kind : {SimplifiedSegment::stack, SimplifiedSegment::far_data, SimplifiedSegment::constants,
                                   SimplifiedSegment::data_uninitialised})
        add_segment(layout, simplified_segment(layout, kind, ""));
    // Without an alignment word this segment is paragraph aligned, which leaves a gap after the
    // 23h bytes of _TEXT.
    add_segment(layout, explicit_segment("CODE2 SEGMENT 'CODE'"));
    named(layout, "_TEXT").size = 0x23;
    named(layout, "CODE2").size = 0x10;
    named(layout, "FAR_DATA").size = 5;
    named(layout, "_DATA").size = 0x11;
    named(layout, "CONST").size = 3;
    named(layout, "_BSS").size = 0x20;
    named(layout, "STACK").size = 0x100;
    // Placement needs the sizes, so they are set first. Each start is the previous end rounded up
    // to the segment's alignment: 23h goes to 30h, 45h to 46h, 57h to 58h, 5Bh to 5Ch and 7Ch to
    // 80h.
    place_segments(layout);
    struct Place {
        const char* name;
        int32_t start;
        int32_t frame;
    } places[] = {
        {"_TEXT", 0x00, 0},    // code first
        {"CODE2", 0x30, 3},    // paragraph aligned
        {"FAR_DATA", 0x40, 4}, // outside DGROUP
        {"_DATA", 0x46, 4},    // DGROUP from here: its frame is the paragraph this lies in
        {"CONST", 0x58, 4},    // word aligned after 11h bytes of data
        {"_BSS", 0x5C, 4},
        {"STACK", 0x80, 4},    // last, on a paragraph
    };
    for (const Place& p : places) {
        EXPECT_EQ(named(layout, p.name).start, p.start) << p.name;
        // Segments in DGROUP share its frame whatever their own start: CONST at 58h lies in
        // paragraph 5 but is addressed from frame 4.
        EXPECT_EQ(frame_of(layout, find_segment(layout, p.name)), p.frame) << p.name;
    }
    EXPECT_EQ(layout.dgroup_frame, 4);
    EXPECT_EQ(frame_name(layout, find_segment(layout, "CONST")), "DGROUP");
    EXPECT_EQ(frame_name(layout, find_segment(layout, "CODE2")), "CODE2");
    // The stack counts towards the end: 80h plus 100h bytes.
    EXPECT_EQ(layout_end(layout), 0x180);
    EXPECT_EQ(stack_segment(layout), find_segment(layout, "STACK"));

    // Here a segment's own name stands for the paragraph it starts in, so STACK is 80h / 10h = 8,
    // while @STACK is the frame 4 of DGROUP. The segments are listed in the order they were added
    // and not by address, which shows that placing them leaves their indices valid.
    const std::vector<std::pair<std::string, int32_t>> symbols = {
        {"_TEXT", 0},    {"_DATA", 4},   {"STACK", 8},     {"FAR_DATA", 4}, {"CONST", 5},
        {"_BSS", 5},     {"CODE2", 3},   {"DGROUP", 4},    {"@DATA", 4},    {"@CODE", 0},
        {"@STACK", 4},   {"@FARDATA", 4},
    };
    EXPECT_EQ(layout_symbols(layout), symbols);
}

TEST(SegmentLayout, ReopeningKeepsOneSegment)
{
    SegmentLayout layout = small_model();
    EXPECT_EQ(add_segment(layout, simplified_segment(layout, SimplifiedSegment::data, "")), 1);
    // The name is folded to upper case before the lookup, so this line finds the _DATA segment
    // made by the model and returns its index instead of adding a third one.
    EXPECT_EQ(add_segment(layout, explicit_segment("_data SEGMENT")), 1);
    EXPECT_EQ(layout.segments.size(), 2u);
    EXPECT_EQ(segment_opened_by(layout, ".data"), 1);
    EXPECT_EQ(segment_opened_by(layout, "_TEXT SEGMENT"), 0);
    EXPECT_EQ(segment_opened_by(layout, ".STACK 100h"), -1);  // leaves the open segment open
    // An ordinary instruction gives the same -1, meaning that the current segment does not change.
    EXPECT_EQ(segment_opened_by(layout, "MOV AX, 1"), -1);
}

TEST(SegmentLayout, ModelsByName)
{
    EXPECT_EQ(model_named("small"), MemoryModel::small);
    EXPECT_EQ(model_named("TINY"), MemoryModel::tiny);
    EXPECT_EQ(model_named("Huge"), MemoryModel::huge);
    EXPECT_EQ(model_named("FLAT"), std::nullopt);
    // Far code means that procedures may lie in different code segments. Compact enlarges only the
    // data side, so its code stays near.
    EXPECT_TRUE(far_code(MemoryModel::medium));
    EXPECT_TRUE(far_code(MemoryModel::large));
    EXPECT_FALSE(far_code(MemoryModel::compact));
    EXPECT_FALSE(far_code(MemoryModel::small));
}

}  // namespace
