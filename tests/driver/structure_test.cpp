/*
 * Tests the parts that recognise and track program structure. Line tests for labels, keywords and
 * segment classes run on plain strings, while the segment and procedure handlers run on an
 * assembler state. There each call depends on what the earlier ones left open, and errors collect
 * in the buffer until the end of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/asm_state.h"
#include "driver/structure.h"
#include "encoding/operand_text.h"
#include "platform/headless_editor.h"
#include "preprocess/line_clean.h"
#include "support/assemble.h"
#include "support/fake_host.h"

namespace {
TEST(Structure, LabelLineTest)
{
    struct Case {
        const char* line;
        bool label;
    };
    // The colon has to end the first word, with blanks allowed before it: "NAME :" passes and "A
    // B:" does not. A leading digit rules a label out, whereas a segment prefix such as ES: counts
    // as one.
    const Case cases[] = {
        {"NAME:", true},
        {"NAME :", true},
        {"START: MOV AX, 1", true},
        {"ES:MOVSB", true},
        {"MOV AX, ES:[BX]", false},
        {"1ABC:", false},
        {"", false},
        {"NOP", false},
        {"A  B:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_label_line(c.line), c.label) << c.line;
}

// The line tests read words in place; against a keyword they must answer as the copied words do.
TEST(Structure, BlankWordsAgreeWithQuotedWords)
{
    const char* lines[] = {"",
                           "   ",
                           "X DB 1",
                           "  x  db  'a b' ",
                           "MSG DB 'it''s', 0",
                           "A\rDB\nDW",
                           "S 'DB",
                           "AB'C DB",
                           "'DB' DB",
                           "X \"DB DW\" DW",
                           "P PROC FAR",
                           "DB",
                           "p endp",
                           "S SEGMENT 'CODE'",
                           "S ENDS",
                           "X DB 'PROC SEGMENT'",
                           "Q 'ENDS"};
    // Compares the answers to "is word n this keyword" and not the words themselves, so the two
    // readers may differ on text that matches none of the keywords. Words past the end of the line
    // are asked for as well.
    for (const char* line : lines)
        for (int n = 0; n < 4; ++n)
            for (const char* keyword : {"DB", "DW", "PROC"})
                EXPECT_EQ(equals_ignore_case(blank_word(line, size_t(n)), keyword),
                          to_upper(get_word_quoted(line, n, " ")) == keyword)
                    << '"' << line << "\" word " << n << ' ' << keyword;
    for (const char* line : lines) {
        auto words = all_words(line, " ", true);
        auto has = [&](const char* keyword) {
            return std::any_of(words.begin(), words.end(),
                               [&](const std::string& w) { return to_upper(w) == keyword; });
        };
        // The flags report a keyword at any position but not inside quotes: X DB 'PROC SEGMENT'
        // sets neither proc nor segment.
        LineWords read = line_words(line);
        EXPECT_EQ(read.first, blank_word(line, 0)) << line;
        EXPECT_EQ(read.second, blank_word(line, 1)) << line;
        EXPECT_EQ(read.proc, has("PROC")) << line;
        EXPECT_EQ(read.endp, has("ENDP")) << line;
        EXPECT_EQ(read.segment, has("SEGMENT")) << line;
        EXPECT_EQ(read.ends, has("ENDS")) << line;
    }
}

TEST(Structure, SegmentClassAndLabelPieces)
{
    // The class is the quoted text, trimmed and in capitals; the unquoted STACK before it plays no
    // part.
    EXPECT_EQ(get_segment_class("SSEG SEGMENT STACK 'STACK'"), "STACK");
    EXPECT_EQ(get_segment_class("CSEG SEGMENT 'code'"), "CODE");
    EXPECT_EQ(get_segment_class("DSEG SEGMENT \" data \""), "DATA");
    EXPECT_EQ(get_segment_class("DSEG SEGMENT"), "NONE");
    EXPECT_EQ(get_segment_class("CSEG SEGMENT 'code"), "NONE");  // a quote left open names no class
    // strip_label also trims the rest, and the prefix keeps its colon. Without a label the line
    // comes back whole and the prefix is empty.
    EXPECT_EQ(strip_label("L1:  NOP "), "NOP");
    EXPECT_EQ(get_label_prefix("L1:  NOP"), "L1:");
    EXPECT_EQ(strip_label("NOP"), "NOP");
    EXPECT_EQ(get_label_prefix("NOP"), "");
}

// host and editor are declared before st because st is constructed from them and has to be
// destroyed first. The source is a single line, so errors carry the number 1.
struct StructureState_ : ::testing::Test {
    FakeHost host;
    HeadlessEditor editor{"x"};
    AsmState st{host, editor};
    void SetUp() override
    {
        st.compiling = true;
        split_source_lines(st);
        init_structure_state(st);
    }
};

TEST_F(StructureState_, SegmentStartsOnAParagraphWithFillBytes)
{
    // Five bytes are already out, so the segment needs 11 fill bytes to reach 16. Its symbol holds
    // the paragraph, 16 / 16 = 1.
    st.location_counter = 5;
    for (int i = 0; i < 5; ++i) emit_byte(st, 0x90);
    define_SEGMENT(st, "CSEG SEGMENT 'CODE'");
    EXPECT_EQ(st.output_count, 16);
    EXPECT_EQ(st.location_counter, 16);
    EXPECT_EQ(st.segment_start, 16);
    ASSERT_EQ(st.current_symbols.size(), 1u);
    EXPECT_EQ(st.current_symbols.records()[0], (SymbolRecord{"CSEG", 1, -5, "SEGMENT", "(ITSELF)"}));
    define_label(st, "L:");
    // A label's offset counts from the start of its segment: 16 - 16 = 0.
    EXPECT_EQ(st.current_symbols.records()[1].offset, 0);
    EXPECT_EQ(st.current_symbols.records()[1].segment, "CSEG");

    // Moves the counter alone, without output: the size is the counter less the segment start,
    // written in hexadecimal.
    st.location_counter += 0x1A;
    end_SEGMENT(st, "DSEG ENDS");
    EXPECT_EQ(st.segment_name, "CSEG");  // unmatched: stays open
    end_SEGMENT(st, "CSEG ENDS");
    EXPECT_EQ(st.segment_sizes, std::vector<std::string>{"CSEG 1A CODE"});
    EXPECT_EQ(st.segment_name, "");
    ASSERT_EQ(st.error_buffer.size(), 1u);
    EXPECT_EQ(numbered_entry(st.error_buffer[0]), "(1) DSEG ENDS - unmatched!");
}

TEST_F(StructureState_, ProceduresTrackDistanceAndReportMissingEnds)
{
    define_PROC(st, "START PROC FAR");
    EXPECT_EQ(st.proc_distance, "FAR");
    // START is still open, so this reports its missing ENDP and makes NEXT the open procedure.
    // With no distance written NEXT is NEAR; it does not inherit FAR.
    define_PROC(st, "NEXT PROC");
    EXPECT_EQ(st.proc_distance, "NEAR");
    // Neither a bare ENDP nor one with another name closes NEXT. The third call does, whatever its
    // case, and adds no error.
    end_PROC(st, "ENDP");
    end_PROC(st, "OTHER ENDP");
    end_PROC(st, "next endp");
    EXPECT_EQ(st.proc_name, "");
    EXPECT_EQ(st.proc_distance, "");
    EXPECT_EQ(numbered_entries(st.error_buffer),
              (std::vector<std::string>{"(1) No ENDP for: START", "(1) Add procedure name before ENDP: NEXT ENDP",
                                        "(1) OTHER ENDP - unmatched!"}));
    set_entry_label(st, "END");
    // END without a name stores a lone newline, which differs from an empty entry label.
    EXPECT_EQ(st.entry_label, "\n");
    set_entry_label(st, "END  START");
    EXPECT_EQ(st.entry_label, "START");
}
}  // namespace
