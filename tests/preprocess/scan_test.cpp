// The directive scan: what each kind of source line becomes.
#include "pre_fixture.h"

namespace {

// One source, the complete lines it must leave and the complete list of errors. The number in an
// error counts source lines from 1; (0) marks an error found at the end of the source that is tied
// to no line.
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
    {"simplified_segments_without_a_model_make_a_com",
     {".data", "x db 5", ".code", "mov ax, @data", ".exit", ".startup", ".stack 100h", "DATASEG", "EXITCODE",
      ".STACK", ".DATA?", ".exit 2"},
     {"JMP d2code_LOC_1234_xxx", "x db 5", "d2code_LOC_1234_xxx:", "mov ax, CS", "INT 20h", "", "",
      "JMP d2code_LOC_1234_xxx", "INT 20h", "", "JMP d2code_LOC_1234_xxx", ".EXIT 2"},
     {}},
    {"small_model_leaves_one_spelling_for_the_passes",
     {".model small", ".stack", ".data", "x db 5", ".data?", ".const", ".code", ".startup", "mov ax, @data",
      ".exit 2", "DATASEG", "CODESEG", "STACK 200h", "EXITCODE", "STARTUPCODE", "UDATASEG", "CONST", ".Code main",
      ".FARDATA", "FARDATA far2", "DOSSEG", "MASM", ".exit"},
     {"", ".STACK 1024", ".DATA", "x db 5", ".DATA?", ".CONST", ".CODE", "@Startup: .STARTUP", "mov ax, @data",
      ".EXIT 2", ".DATA", ".CODE", ".STACK 200h", ".EXIT", "@Startup: .STARTUP", ".DATA?", ".CONST", ".CODE main",
      ".FARDATA", ".FARDATA far2", "", "", ".EXIT"},
     {}},
    {"words_that_are_no_directive_stay",
     {"MODEL SMALL", "STACK SEGMENT STACK", "STACK ENDS", "CONST = 5", "STACK LABEL WORD", "CODESEG ENDP",
      "MASM 1", "MOV AX, 1", "CONSTANT"},
     {"", "STACK SEGMENT STACK", "STACK ENDS", "CONST = 5", "STACK LABEL WORD", "CODESEG ENDP", "MASM 1",
      "MOV AX, 1", "CONSTANT"},
     {}},
    {"tiny_model_starts_at_100h_before_its_data",
     {".model tiny", ".data", "m db 1", ".code", "org 100h", ".startup", ".exit 1", ".exit"},
     {"", "ORG 100h", "JMP d2code_LOC_1234_xxx", "m db 1", "d2code_LOC_1234_xxx:", "", "", ".EXIT 1", "INT 20h"},
     {}},
    {"tiny_startup_gives_the_origin_once",
     {".MODEL TINY", ".CODE", ".STARTUP", "ORG 100H", "ORG 200h"},
     {"", "d2code_LOC_1234_xxx:", "ORG 100h", "", "ORG 200h"},
     {}},
    {"models_without_16_bit_layout_are_refused",
     {".MODEL FLAT", "MODEL BIG, C", ".model", ".FARDATA"},
     {"", "", "", ""},
     {"(1) Unknown memory model: FLAT (it is for 32-bit programs); 16-bit DOS programs use TINY, SMALL, COMPACT, "
      "MEDIUM, LARGE or HUGE.",
      "(2) Unknown memory model: BIG; 16-bit DOS programs use TINY, SMALL, COMPACT, MEDIUM, LARGE or HUGE.",
      "(3) The memory model is missing; 16-bit DOS programs use TINY, SMALL, COMPACT, MEDIUM, LARGE or HUGE.",
      "(4) Far data needs .MODEL SMALL or larger: a COM program has one segment."}},
    {"IDEAL_mode_is_refused_once",
     {".MODEL SMALL", "IDEAL", "PROC main", "ENDP"},
     {"", ""},
     {"(2) IDEAL mode is not supported: only sources in MASM mode are assembled."}},
    {"nothing_after_END_counts", {"NOP", "END START", "#MAKE_WHAT#", "X DB 5 DUP 0"}, {"NOP", ""}, {}},
    // The passes expand DUP as data: its count may use $ and labels.
    {"DUP_is_left_to_the_passes",
     {"MSG DB 3 DUP('AB')", "W DW 1, 2 DUP(7)", "db 2 dup(3 dup(1))", "Z DD 510-($-s) DUP(5)"},
     {"MSG DB 3 DUP('AB')", "W DW 1, 2 DUP(7)", "db 2 dup(3 dup(1))", "Z DD 510-($-s) DUP(5)"},
     {}},
    {"a_list_ending_in_a_comma_goes_on",
     {"T DB 1,2,3, ; first", "\t4,5", "dw 'a',", "  x, y,", "z", "NOP"},
     {"T DB 1,2,3, 4,5", "", "dw 'a', x, y, z", "", "", "NOP"},
     {}},
    {"a_statement_after_a_trailing_comma_stays_a_line",
     {"T DB 1,", "RET", "U DB 2,", "V DB 3,", "L: NOP", "W WORD 4,", "N = 5", "X DD 1,", "PAGE", "END"},
     {"T DB 1,", "RET", "U DB 2,", "V DB 3,", "L: NOP", "W WORD 4,", "N = 5", "X DD 1,", "", ""},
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
    {"DUP_errors_are_reported",
     {"X DB 5 DUP 0", "Y DB 5 DUP(1"},
     {"X DB 5 DUP 0", "Y DB 5 DUP(1"},
     {"(1) DUP syntax error!", "(2) Unterminated DUP!"}},
};

class ScanTable : public PreTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanTable, GivesTheseLines)
{
    const auto& c = GetParam();
    // The lines come first, because this call runs the scan that fills the error buffer compared
    // below. The fixture is new for each case, so no error is carried over from another one.
    EXPECT_EQ(precompile(c.source), c.precompiled);
    EXPECT_EQ(errors(), c.errors);
}

// The name field becomes the end of the test name, so a failure points to its row in the table.
INSTANTIATE_TEST_SUITE_P(Lines, ScanTable, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Scan = PreTest;

TEST_F(Scan, OutputDirectivesSetTheType)
{
    struct Case {
        std::vector<std::string> source;
        // start_type is what the state holds before the scan. directive_line counts from 0 and
        // names the line that set the type; when the same type is given twice the later line
        // counts, as 2 does for the two EXE directives. It is -1 if no directive was accepted and
        // -255 after a conflict, where the first type stays: COM followed by EXE leaves 0. A
        // .MODEL line acts like a directive, with 0 for tiny and 1 for small or large.
        int start_type, type, directive_line;
    } cases[] = {
        {{"#make_bin#"}, 0, 2, 0},
        {{"", "#MAKE_EXE#", "#make_exe#"}, 0, 1, 2},
        {{"#MAKE_BOOT#"}, 0, 3, 0},
        {{"NOP", ".model tiny"}, 1, 0, 1},
        {{".model small"}, 0, 1, 0},
        {{"", "MODEL Large, C"}, 0, 1, 1},
        {{"#MAKE_COM#", ".MODEL SMALL"}, 0, 0, -255},
        {{"#MAKE_XYZ#"}, 3, 3, -1},
        {{"#MAKE_COM#", "#MAKE_EXE#"}, 2, 0, -255},
    };
    for (const auto& c : cases) {
        // The cases share one state, so the type is set anew for each. The directive line is not,
        // because the scan has to renew it: the case that expects -1 runs right after one that
        // left -255.
        st.output_type = c.start_type;
        precompile(c.source);
        EXPECT_EQ(st.output_type, c.type) << c.source.back();
        EXPECT_EQ(st.output_directive_line, c.directive_line) << c.source.back();
    }
}

TEST_F(Scan, MakeBinAllowsLoadInformation)
{
    // The order matters: #make_bin# sets type 2 and raises the wish for the load file, so the
    // segment directive on the next line is accepted.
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
    // The word END is found in either case, and the label is kept as it is written.
    precompile({"START: NOP", "end start"});
    EXPECT_EQ(st.entry_label, "start");
    precompile({"NOP", "END"});
    // An END without a label stores a line break. Source lines are cut at line breaks, so this
    // value cannot be mistaken for a label, and it replaces the "start" of the run before.
    EXPECT_EQ(st.entry_label, "\n");
}

TEST_F(Scan, SegmentNamesAreRecordedAndRenewed)
{
    // Names are taken from the SEGMENT lines in source order, in either case of the word; ENDS
    // adds none and removes none.
    precompile({"CSEG SEGMENT 'CODE'", "CSEG ENDS", "DSEG segment", "DSEG ENDS"});
    EXPECT_EQ(st.segment_names, (std::vector<std::string>{"CSEG", "DSEG"}));
    // Recording the name does not use up the line, which is still there for the passes.
    EXPECT_EQ(st.precompiled_lines[0], "CSEG SEGMENT 'CODE'");
    // A source without segments must empty the list, or names from the last compilation would
    // remain.
    precompile({"NOP"});
    EXPECT_TRUE(st.segment_names.empty());
}

TEST_F(Scan, DataLinesHaveNoLengthLimit)
{
    // Starts with 6 characters and grows by 2 at a time, so it ends at exactly 5000.
    std::string line = "X DB 1";
    while (line.size() < 5000) line += ",1";
    // Written out, the second line would need 30000 * 30000 * 30000 bytes, about 27 million
    // million. It can pass because the scan hands on the text of a DUP and does not expand it.
    auto lines = precompile({line, "Y DB 30000 DUP(30000 DUP(30000 DUP(1)))"});
    EXPECT_EQ(lines[0], line);
    EXPECT_EQ(lines[1], "Y DB 30000 DUP(30000 DUP(30000 DUP(1)))");
    EXPECT_TRUE(errors().empty());
}

TEST_F(Scan, HugeAndBinaryLinesPassWithoutHarm)
{
    std::string huge(200000, 'A');
    std::string many_words = "DW 1";
    for (int i = 0; i < 100000; ++i) many_words += " 1";
    std::string binary;
    // Holds each byte value once, among them both quotes, the semicolon and the line ends. The
    // counter is an int, since a char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) binary += char(c);
    // The last line is M followed by the hundred thousand words, a macro call with a very long
    // argument text.
    auto lines = precompile({huge, "NOP " + binary, binary, many_words, "M MACRO", "ENDM", "M" + many_words.substr(2)});
    // Four plain lines and the two empty entries of the definition; the call has an empty body and
    // leaves nothing. The count is asserted so that the indexing below stays inside the list.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], many_words);
    EXPECT_EQ(lines[0], huge);
    EXPECT_EQ(lines[2], "");  // begins with a control character
}

TEST_F(Scan, StopsWhenCompilingIsLowered)
{
    load({"NOP", "NOP"});
    // load raises the flag, so it is lowered after that. For the same reason the steps are called
    // singly here: precompile would load again and raise it.
    st.compiling = false;
    precompile_source(st);
    EXPECT_TRUE(st.precompiled_lines.empty());
}

}  // namespace
