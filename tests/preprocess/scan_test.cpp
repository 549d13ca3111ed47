// The directive scan: what each kind of source line becomes.
#include "pre_fixture.h"

namespace {

struct ScanCase {
    const char* name;
    std::vector<std::string> source;
    std::vector<std::string> precompiled;
    std::vector<std::string> errors;
};

const ScanCase kScanCases[] = {
    {"comments_and_blanks_go",
     {"\tMOV AX, 1 ; load", "MSG DB 'a;b' ; c", "; only a comment", "   ", "mov al, \";\""},
     {"MOV AX, 1", "MSG DB 'a;b'", "", "", "mov al, \";\""},
     {}},
    {"listing_directives_give_empty_entries", {"TITLE My program", "PAGE 60,132", "NOP"}, {"", "", "NOP"}, {}},
    {"simplified_segments_are_rewritten",
     {".model small", ".data", "x db 5", ".code", "mov ax, @data", ".exit", ".startup", ".stack 100h"},
     {"", "JMP d2code_LOC_1234_xxx", "x db 5", "d2code_LOC_1234_xxx:", "mov ax, CS", "INT 20h", "", ""},
     {}},
    {"nothing_after_END_counts", {"NOP", "END START", "#MAKE_WHAT#", "X DB 5 DUP 0"}, {"NOP", ""}, {}},
    {"DUP_is_expanded_in_DB_and_DW",
     {"MSG DB 3 DUP('AB')", "W DW 1, 2 DUP(7)", "db 2 dup(3 dup(1))", "Z DW 0 DUP(5)"},
     {"MSG DB 'AB','AB','AB'", "W DW 1,7,7", "db 1,1,1,1,1,1", "Z DW "},
     {}},
    {"control_characters_give_empty_entries", {std::string("\x01\x02 junk"), std::string("\0x", 2)}, {"", ""}, {}},
    {"COMMENT_blocks_are_dropped",
     {"COMMENT * one line *", "NOP", "comment % start", "MOV AX, 1", "end % tail", "NOP"},
     {"", "NOP", "", "", "", "NOP"},
     {}},
    {"COMMENT_delimiter_after_semicolon_is_not_seen",
     {"COMMENT |", "nop ; |", "x | y", "NOP"},
     {"", "", "", "NOP"},
     {}},
    {"COMMENT_without_delimiter_is_a_line", {"COMMENT", "COMMENT x"}, {"COMMENT", "COMMENT x"}, {}},
    {"unterminated_COMMENT_is_reported", {"COMMENT ! open", "NOP"}, {"", ""}, {"(0) Unterminated COMMENT block!"}},
    {"unterminated_MACRO_is_reported", {"X MACRO", "NOP"}, {"", ""}, {"(0) Unterminated MACRO definition!"}},
    {"nested_MACRO_stops_the_scan",
     {"A MACRO", "B MACRO", "ENDM", "ENDM", "NOP"},
     {""},
     {"(2) Unterminated MACRO definition!"}},
    {"output_type_conflict_is_reported_once",
     {"#MAKE_COM#", "NOP", "#MAKE_EXE#", "#MAKE_BIN#"},
     {"", "NOP", "", ""},
     {"(1) First Output type directive", "(3) Output type is set here again!", "(4) Output type is set here again!"}},
    {"wrong_output_type", {"#MAKE_XYZ#"}, {""}, {"(1) Wrong Output Type: #MAKE_XYZ#"}},
    {"load_information_directives_are_handed_on", {"#FOO=1#"}, {""}, {"(1) Wrong directive: FOO"}},
    {"DUP_error_keeps_the_head",
     {"X DB 5 DUP 0", "Y DB 5 DUP(1"},
     {"X DB ", "Y DB "},
     {"(1) DUP syntax error!", "(2) Unterminated DUP!"}},
};

class ScanTable : public PreTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanTable, GivesTheseLines)
{
    const auto& c = GetParam();
    EXPECT_EQ(precompile(c.source), c.precompiled);
    EXPECT_EQ(errors(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScanTable, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Scan = PreTest;

TEST_F(Scan, OutputDirectivesSetTheType)
{
    struct Case {
        std::vector<std::string> source;
        int start_type, type, directive_line;
    } cases[] = {
        {{"#make_bin#"}, 0, 2, 0},
        {{"", "#MAKE_EXE#", "#make_exe#"}, 0, 1, 2},
        {{"#MAKE_BOOT#"}, 0, 3, 0},
        {{"NOP", ".model tiny"}, 1, 0, 1},
        {{".model small"}, 1, 1, -1},
        {{"#MAKE_XYZ#"}, 3, 3, -1},
        {{"#MAKE_COM#", "#MAKE_EXE#"}, 2, 0, -255},
    };
    for (const auto& c : cases) {
        st.output_type = c.start_type;
        precompile(c.source);
        EXPECT_EQ(st.output_type, c.type) << c.source.back();
        EXPECT_EQ(st.output_directive_line, c.directive_line) << c.source.back();
    }
}

TEST_F(Scan, MakeBinAllowsLoadInformation)
{
    precompile({"#make_bin#", "#LOAD_SEGMENT=2000#"});
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(st.binf_wanted);
    st.output_type = 0;  // a directive's type stays for the next compilation
    precompile({"#LOAD_SEGMENT=2000#", "#make_bin#"});
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors().back(), "(1) BINF directive before #make_BIN#");
}

TEST_F(Scan, EndRecordsTheEntryLabel)
{
    precompile({"START: NOP", "end start"});
    EXPECT_EQ(st.entry_label, "start");
    precompile({"NOP", "END"});
    EXPECT_EQ(st.entry_label, "\n");
}

TEST_F(Scan, SegmentNamesAreRecordedAndRenewed)
{
    precompile({"CSEG SEGMENT 'CODE'", "CSEG ENDS", "DSEG segment", "DSEG ENDS"});
    EXPECT_EQ(st.segment_names, (std::vector<std::string>{"CSEG", "DSEG"}));
    EXPECT_EQ(st.precompiled_lines[0], "CSEG SEGMENT 'CODE'");
    precompile({"NOP"});
    EXPECT_TRUE(st.segment_names.empty());
}

TEST_F(Scan, LongDataLinesAreReportedButKept)
{
    std::string plain = "Y db 1";
    for (int i = 0; i < 600; ++i) plain += ",1";
    auto lines = precompile({"X DB 600 DUP(1)", plain});
    EXPECT_GT(lines[0].size(), 1020u);
    EXPECT_EQ(lines[1], plain);
    // A line without DUP is not said to be one.
    EXPECT_EQ(errors(), (std::vector<std::string>{"(1) DUP expansion is over 1020 chars!",
                                                  "(2) Data line is over 1020 chars!"}));
}

TEST_F(Scan, NestedHugeDupEndsWithTheLengthError)
{
    auto lines = precompile({"X DB 30000 DUP(30000 DUP(30000 DUP(1)))", "Y DW 32767 DUP('ABCDEFGHIJKLMNOP')"});
    EXPECT_LT(lines[0].size(), 4096u);
    EXPECT_LT(lines[1].size(), 4096u);
    EXPECT_EQ(errors(), (std::vector<std::string>{"(1) DUP expansion is over 1020 chars!",
                                                  "(2) DUP expansion is over 1020 chars!"}));
}

TEST_F(Scan, HugeAndBinaryLinesPassWithoutHarm)
{
    std::string huge(200000, 'A');
    std::string many_words = "DW 1";
    for (int i = 0; i < 100000; ++i) many_words += " 1";
    std::string binary;
    for (int c = 0; c < 256; ++c) binary += char(c);
    auto lines = precompile({huge, "NOP " + binary, binary, many_words, "M MACRO", "ENDM", "M" + many_words.substr(2)});
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], many_words);
    EXPECT_EQ(lines[0], huge);
    EXPECT_EQ(lines[2], "");  // begins with a control character
}

TEST_F(Scan, StopsWhenCompilingIsLowered)
{
    load({"NOP", "NOP"});
    st.compiling = false;
    precompile_source(st);
    EXPECT_TRUE(st.precompiled_lines.empty());
}

}  // namespace
