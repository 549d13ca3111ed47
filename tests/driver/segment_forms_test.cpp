// Segments as values, one line at a time through the driver's dispatch: SEG, segment and group
// names, @DATA, and a group in front of a name. Each value that is a segment is an immediate
// word (never the byte form) with a relocation entry for the loader; ndisasm reads the bytes.
#include <gtest/gtest.h>

#include "driver/asm_state.h"
#include "driver/compile_driver.h"
#include "encoding/segment_values.h"
#include "platform/headless_editor.h"
#include "support/fake_host.h"
#include "support/ndisasm.h"

namespace {

// DGROUP at paragraph 5 with MSG at offset 4 of it, _TEXT at paragraph 0 with START; the
// line is assembled at offset 10h of _TEXT.
struct SegmentForms : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};

    SegmentForms()
    {
        for (const char* name : {"_TEXT", "DGROUP", "@DATA"}) add_layout_name(st, name);
        add_primary_symbol(st, "_TEXT", 0, -5, "SEGMENT", "(ITSELF)");
        add_primary_symbol(st, "DGROUP", 5, -5, "SEGMENT", "(ITSELF)");
        add_primary_symbol(st, "@DATA", 5, -5, "SEGMENT", "(ITSELF)");
        add_primary_symbol(st, "MSG", 4, 1, "VAR", "DGROUP");
        add_primary_symbol(st, "START", 0, -1, "LABEL", "_TEXT");
        add_primary_symbol(st, "LOOSE", 0, -1, "LABEL", "(NOSEG)");
        st.pass_number = 2;
        st.layout.seg_operators = true;  // as the scan leaves it for a source with SEG
    }

    void assemble(const std::string& line)
    {
        reset_output(st);
        st.relocation_table.clear();
        st.error_buffer.clear();
        st.compiling = true;
        st.location_counter = 0x10;
        st.segment_start = 0;
        dispatch_line(st, line);
    }
    std::vector<uint8_t> bytes() const { return {st.output_bytes.begin(), st.output_bytes.begin() + st.output_count}; }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const ErrorEntry& e : st.error_buffer) texts.push_back(e.text);
        return texts;
    }
};

TEST_F(SegmentForms, SegmentValuesAreRelocatedWords)
{
    struct Case {
        const char* line;
        const char* decoded;
        std::vector<std::string> relocations;  // offset of the word, segment start
    } cases[] = {
        {"MOV AX, SEG MSG", "mov ax,0x5", {"11 0"}},
        {"mov bx,seg   msg", "mov bx,0x5", {"11 0"}},
        {"MOV CX, SEG START", "mov cx,0x0", {"11 0"}},
        {"MOV DX, SEG DGROUP", "mov dx,0x5", {"11 0"}},
        {"MOV AX, @DATA", "mov ax,0x5", {"11 0"}},
        {"MOV AX, @data", "mov ax,0x5", {"11 0"}},
        {"MOV AX, SEG MSG + 1", "mov ax,0x6", {"11 0"}},
        {"PUSH DGROUP", "push word 0x5", {"11 0"}},
        {"PUSH SEG MSG", "push word 0x5", {"11 0"}},
        {"PUSH SEG START", "push word 0x0", {"11 0"}},
        {"PUSH 5", "push byte +0x5", {}},
        {"CMP AX, SEG MSG", "cmp ax,0x5", {"11 0"}},
        {"ADD BX, @DATA", "add bx,0x5", {"12 0"}},
        {"MOV WORD PTR [BX], SEG MSG", "mov word [bx],0x5", {"12 0"}},
        {"MOV DX, OFFSET DGROUP:MSG", "mov dx,0x4", {}},
        {"MOV AL, DGROUP:MSG", "mov al,[0x4]", {}},
        {"LEA DX, DGROUP:MSG", "mov dx,0x4", {}},
    };
    for (const Case& c : cases) {
        assemble(c.line);
        EXPECT_EQ(ndisasm_text(bytes()), c.decoded) << c.line;
        EXPECT_EQ(st.relocation_table, c.relocations) << c.line;
        EXPECT_TRUE(errors().empty()) << c.line;
    }
}

TEST_F(SegmentForms, DataWordsOfSegmentsAreRelocated)
{
    assemble("TABLE DW SEG MSG, DGROUP, MSG, 7, @DATA");
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{5, 0, 5, 0, 4, 0, 7, 0, 5, 0}));
    EXPECT_EQ(st.relocation_table, (std::vector<std::string>{"10 0", "12 0", "18 0"}));
    assemble("TEXT DB 'SEG MSG', 0");  // quoted, no operator
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{'S', 'E', 'G', ' ', 'M', 'S', 'G', 0}));
    EXPECT_TRUE(st.relocation_table.empty());
}

TEST_F(SegmentForms, WhatNamesNoSegmentIsAnError)
{
    struct Case {
        const char* line;
        std::vector<std::string> errors;
    } cases[] = {
        {"MOV AX, SEG NOWHERE", {"SEG needs the name of a label, variable, procedure or segment: NOWHERE"}},
        {"MOV AX, SEG 1234h", {"SEG needs the name of a label, variable, procedure or segment: 1234h"}},
        {"MOV AX, SEG LOOSE", {"SEG of a name that lies in no segment: LOOSE"}},
        {"MOV DS, SEG MSG", {"Wrong parameters: MOV  DS, DGROUP", "Cannot use Segment Register with an Immediate Value "}},
    };
    for (const Case& c : cases) {
        assemble(c.line);
        EXPECT_EQ(errors(), c.errors) << c.line;
        EXPECT_TRUE(st.relocation_table.empty()) << c.line;
    }
}

TEST_F(SegmentForms, SegmentNamesOfSymbols)
{
    EXPECT_EQ(segment_name_of(st, "msg"), "DGROUP");
    EXPECT_EQ(segment_name_of(st, "START"), "_TEXT");
    EXPECT_EQ(segment_name_of(st, "DGROUP"), "DGROUP");
    EXPECT_EQ(segment_name_of(st, "LOOSE"), std::nullopt);
    EXPECT_EQ(segment_name_of(st, "NOWHERE"), std::nullopt);
    const uint64_t reads = st.layout_reads;
    EXPECT_EQ(segment_value(st, "MSG"), 5);
    EXPECT_EQ(segment_value(st, "START"), 0);
    EXPECT_GT(st.layout_reads, reads);  // the lines that take them are encoded in every pass
}

// Without segments a program has one, its code segment (a COM program).
TEST(SegmentFormsWithoutSegments, SegIsTheCodeSegment)
{
    FakeHost host;
    HeadlessEditor editor;
    AsmState st{host, editor};
    st.compiling = true;
    st.pass_number = 2;
    st.layout.seg_operators = true;
    add_primary_symbol(st, "MSG", 0x105, 1, "VAR", "(NOSEG)");
    dispatch_line(st, "MOV AX, SEG MSG");
    EXPECT_EQ(ndisasm_text({st.output_bytes.begin(), st.output_bytes.begin() + st.output_count}), "mov ax,cs");
    EXPECT_TRUE(st.error_buffer.empty());
}

}  // namespace
