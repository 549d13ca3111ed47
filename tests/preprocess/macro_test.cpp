// Macros: definitions, calls in the scan and in the later repetitions, LOCAL names, the line map.
#include "pre_fixture.h"
#include "preprocess/macros.h"

namespace {

using Lines = std::vector<std::string>;

// One source and the complete list of lines it must become. The name becomes part of the test
// name, so it has to be unique and made of letters, digits and underscores.
struct MacroCase {
    const char* name;
    Lines source;
    Lines precompiled;
};

// Definition lines stay behind as empty entries, while a call is replaced by its body; with an
// empty body the call line disappears together with its label. Commas inside quotes or angle
// brackets do not split arguments. The scan leaves LATE alone when it meets the call before the
// definition. A later repetition can replace it, but one runs only if something else was expanded:
// with the call to A it becomes CLC, without it LATE stays.
const MacroCase kMacroCases[] = {
    {"parameter_is_replaced",
     {"PRINT MACRO MSG", "LEA DX, MSG", "MOV AH, 9", "INT 21h", "ENDM", "PRINT TEXT1"},
     {"", "", "", "", "", "LEA DX, TEXT1", "MOV AH, 9", "INT 21h"}},
    {"two_parameters", {"SWAP MACRO A, B", "XCHG A, B", "ENDM", "SWAP AX, BX"}, {"", "", "", "XCHG AX, BX"}},
    {"every_occurrence", {"M MACRO P", "MOV P, P", "ENDM", "M value"}, {"", "", "", "MOV value, value"}},
    {"local_label_and_its_jump_on_one_line",
     {"W MACRO", "LOCAL L", "L: LOOP L", "ENDM", "W"},
     {"", "", "", "", "L_loc1xxx: LOOP L_loc1xxx"}},
    {"argument_in_angle_brackets",
     {"SHOW MACRO T, N", "DB T", "DW N", "ENDM", "SHOW <'a', 13, 10>, <1 SHL 2>"},
     {"", "", "", "", "DB 'a', 13, 10", "DW 1 SHL 2"}},
    {"ampersand_joins_a_parameter", {"M MACRO T", "DB '&T&$'", "ENDM", "M Hi"}, {"", "", "", "DB 'Hi$'"}},
    {"missing_argument_is_empty", {"M MACRO A, B", "DW A, B", "ENDM", "m 1"}, {"", "", "", "DW 1, "}},
    {"quoted_argument_stays_whole",
     {"SHOW MACRO S, T", "DB S", "DB T", "ENDM", "SHOW 'a, b', 2"},
     {"", "", "", "", "DB 'a, b'", "DB 2"}},
    {"label_goes_before_the_first_line",
     {"DELAY MACRO", "MOV CX, 100", "LOOP $", "ENDM", "X1: DELAY"},
     {"", "", "", "", "X1:MOV CX, 100", "LOOP $"}},
    {"empty_body_leaves_nothing", {"NOTHING MACRO", "ENDM", "L: NOTHING", "NOP"}, {"", "", "NOP"}},
    {"body_lines_are_stored_cleaned", {"M MACRO", "\tNOP ; one", "", "ENDM ; end"}, {"", "", "", ""}},
    {"nested_calls_expand_in_repetitions",
     {"INNER MACRO R", "PUSH R", "ENDM", "OUTER MACRO", "INNER AX", "INNER BX", "ENDM", "OUTER"},
     {"", "", "", "", "", "", "", "PUSH AX", "PUSH BX"}},
    {"call_before_definition_needs_another_expansion",
     {"A MACRO", "NOP", "ENDM", "LATE", "A", "LATE MACRO", "CLC", "ENDM"},
     {"", "", "", "CLC", "NOP", "", "", ""}},
    {"call_before_definition_alone_stays", {"LATE", "LATE MACRO", "CLC", "ENDM"}, {"LATE", "", "", ""}},
    {"macro_name_inside_a_line_is_no_call", {"M MACRO", "NOP", "ENDM", "MOV AX, M"}, {"", "", "", "MOV AX, M"}},
};

class MacroTable : public PreTest, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(MacroTable, Expands)
{
    // precompile has to run first, since it fills the error buffer that is read next.
    EXPECT_EQ(precompile(GetParam().source), GetParam().precompiled);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, MacroTable, ::testing::ValuesIn(kMacroCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Macro = PreTest;

TEST_F(Macro, LocalNamesGetANewNumberPerExpansion)
{
    // The counter rises once per expansion and not once per name: L1 and L2 share number 1 in the
    // first call and 2 in the second. The LOCAL line itself leaves nothing in the expansion.
    auto lines = precompile(
        {"WAIT MACRO N", "LOCAL L1, L2", "L1: DEC N", "JNZ L1", "JMP L2", "L2:", "ENDM", "WAIT CX", "WAIT DX"});
    EXPECT_EQ(lines, (Lines{"", "", "", "", "", "", "", "L1_loc1xxx: DEC CX", "JNZ L1_loc1xxx", "JMP L2_loc1xxx",
                            "L2_loc1xxx:", "L1_loc2xxx: DEC DX", "JNZ L1_loc2xxx", "JMP L2_loc2xxx", "L2_loc2xxx:"}));
    EXPECT_EQ(st.local_counter, 2);
}

TEST_F(Macro, DuplicateNameIsReportedAndTheFirstWins)
{
    // Names are compared without regard to case, so "m macro" clashes with M. The second body is
    // not used: the call gives NOP and not CLC.
    auto lines = precompile({"M MACRO", "NOP", "ENDM", "m macro", "CLC", "ENDM", "M"});
    EXPECT_EQ(lines.back(), "NOP");
    EXPECT_EQ(errors(), (Lines{"(4) MACRO name already in use!"}));
}

TEST_F(Macro, StoreHoldsDefinitionsInSourceOrder)
{
    precompile({"A MACRO X", "NOP", "ENDM", "B MACRO", "ENDM"});
    EXPECT_EQ(st.lstMacros, (Lines{"A MACRO X", "NOP", "ENDM", "B MACRO", "ENDM"}));
    EXPECT_EQ(st.macro_names, (Lines{"A", "B"}));
    // A location is the index of the header line in lstMacros. A takes three lines, 0 to 2, so B
    // begins at 3.
    EXPECT_EQ(st.macro_locations, (std::vector<int32_t>{0, 3}));
    // The lookup steps over the label and ignores case; it returns the location 3, not B's
    // position 1 among the names. NOP is found in the store but is a body line, so it gives -1.
    EXPECT_EQ(get_MACRO_index(st, "L1:  b  1"), 3);
    EXPECT_EQ(get_MACRO_index(st, "L1:"), -1);
    EXPECT_EQ(get_MACRO_index(st, "NOP"), -1);
}

TEST_F(Macro, LineMapCoversTheBodyAtTheCallLine)
{
    // editor lines: 0..2 definition, 3 call, 4 a later line, 5 another call
    precompile({"THREE MACRO", "NOP", "NOP", "NOP", "ENDM", "THREE", "#MAKE_XYZ#", "THREE"});
    // Five empty definition entries, three NOP, the empty entry of the directive and three more
    // NOP make 12. The first call thus covers 5 to 7, the directive moves from 6 to 8, and the
    // second call covers 9 to 11.
    ASSERT_EQ(st.precompiled_lines.size(), 12u);
    for (int32_t k : {5, 6, 7}) EXPECT_EQ(get_starting_line(st, k), 5);
    EXPECT_EQ(get_starting_line(st, 8), 6);
    for (int32_t k : {9, 10, 11}) EXPECT_EQ(get_starting_line(st, k), 7);
    // The scan reported the wrong directive in source numbering: its own editor line.
    EXPECT_EQ(errors(), (Lines{"(7) Wrong Output Type: #MAKE_XYZ#"}));
}

TEST_F(Macro, LineMapFollowsNestedExpansion)
{
    precompile({"IN2 MACRO", "NOP", "NOP", "ENDM", "OUT2 MACRO", "IN2", "IN2", "ENDM", "OUT2", "CLC"});
    ASSERT_EQ(st.precompiled_lines.size(), 13u);
    for (int32_t k = 8; k <= 11; ++k) EXPECT_EQ(get_starting_line(st, k), 8);
    EXPECT_EQ(get_starting_line(st, 12), 9);
}

TEST_F(Macro, DefinitionWithoutEndmFoundByALaterRepetition)
{
    precompile({"A MACRO", "NOP", "ENDM", "A", "M", "M MACRO", "NOP"});
    EXPECT_EQ(errors(), (Lines{"(0) Unterminated MACRO definition!", "(5) Unterminated inner MACRO definition!"}));
    EXPECT_FALSE(st.macros_expanded);
}

TEST_F(Macro, SelfCallingMacroIsExpandedInEveryRepetition)
{
    load({"R MACRO", "NOP", "R", "ENDM", "R"});
    build_EQU_Table(st);
    precompile_source(st);
    for (int run = 0; run < 500; ++run) {
        ASSERT_TRUE(st.macros_expanded);
        // Lowered before each run, so that a raised flag afterwards proves that this very run
        // expanded something.
        st.macros_expanded = false;
        expand_macro_calls(st);
    }
    EXPECT_TRUE(st.macros_expanded);
    // Four empty definition entries, one NOP from the scan and 500 from the runs, and the call
    // that is still left at the end.
    EXPECT_EQ(st.precompiled_lines.size(), 4u + 501u + 1u);
}

TEST_F(Macro, DoublingMacroStopsAtTheExpansionBound)
{
    // Each repetition doubles the calls, 1, 2, 4, 8 and so on, so the bound on lines is what ends
    // this and not the number of repetitions.
    auto lines = precompile({"R MACRO", "R", "R", "ENDM", "R"});
    EXPECT_LE(lines.size(), 5 + kMaxExpandedLines + 1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].substr(errors()[0].find(' ') + 1), "MACRO expansion is too long!");
    EXPECT_FALSE(st.macros_expanded);
}

TEST_F(Macro, LargeSourceStillExpandsItsCalls)
{
    Lines source{"TWO MACRO", "NOP", "NOP", "ENDM"};
    // Fills up with CLC behind the four definition lines, 40000 in all. The call adds two lines,
    // hence 40006; the length of the source alone must not count as a long expansion.
    source.resize(40004, "CLC");
    source.push_back("TWO");
    auto lines = precompile(source);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(lines.size(), 40006u);
}

TEST_F(Macro, DoublingLongLinesStopAtTheByteBound)
{
    // Each expansion adds a line of 2005 bytes, so the bound on bytes is reached while the number
    // of lines is still below its own bound.
    std::string data = "DB '" + std::string(2000, 'x') + "'";
    auto lines = precompile({"R MACRO", data, "R", "R", "ENDM", "R"});
    size_t bytes = 0;
    for (const auto& l : lines) bytes += l.size();
    EXPECT_LT(lines.size(), size_t(kMaxExpandedLines));
    EXPECT_LT(bytes, 2 * kMaxExpandedBytes);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("MACRO expansion is too long!"), std::string::npos);
}

}  // namespace
