// The MASM directives of the precompile: "=", EQU of the location, conditional assembly, repeat
// blocks, structures and the directives that build nothing, as the lines the passes get.
#include "pre_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// One source and what the walk must make of it. The name becomes part of the test name, so it must
// be unique in its table and use only letters, digits and underscores.
struct WalkCase {
    const char* name;
    Lines source;
    // Since empty lines are dropped before the comparison, a row cannot tell whether a directive
    // left an empty line in its place or none. ExpansionsKeepTheLineMap counts those.
    Lines lines;   // the precompiled lines that are not empty
    // The number in front counts source lines from 1.
    Lines errors;  // as numbered entries
};

// Runs the two steps that come before the passes and returns the lines they leave. The tables
// below use it with parameters; the single tests further down call walk themselves.
class DirectiveWalk : public PreTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    Lines walk(const Lines& source)
    {
        precompile(source);
        // Works on the lines that precompile left in the state, so it has to come second.
        walk_directives(st);
        Lines kept;
        for (const auto& line : st.precompiled_lines)
            if (!line.empty()) kept.push_back(line);
        return kept;
    }
};

TEST_P(DirectiveWalk, GivesTheLinesThePassesAssemble)
{
    const WalkCase& c = GetParam();
    EXPECT_EQ(walk(c.source), c.lines);
    // Checked in every row, so a source that should pass must also give no message.
    EXPECT_EQ(errors(), c.errors);
}

// A use takes the last value assigned above it, or the last of all if none is above: LIMIT becomes
// 4. Only the name is replaced, so n+1 turns into 10+1, while the right side of an assignment is
// worked out, so y =x*2 with x=5 stores 10. A value that contains $ is unknown until the passes
// lay out the code, so that line stays, and a second such assignment gets a symbol of its own,
// P@1, to keep earlier uses on the first.
const WalkCase kAssignments[] = {
    {"constant_in_place_of_the_name", {"N = 10", "MOV CX, N", "mov ax, n+1"}, {"MOV CX, 10", "mov ax, 10+1"}, {}},
    {"blanks_are_optional", {"x=5", "y =x*2", "z= y", "DW x,y,z"}, {"DW 5,10,10"}, {}},
    {"each_use_takes_the_last_value_above_it",
     {"V = 1", "DB V", "V = V + 1", "DB V", "V = 7", "DB V"},
     {"DB 1", "DB 2", "DB 7"},
     {}},
    {"a_use_above_every_assignment_takes_the_last", {"MOV AX, LIMIT", "LIMIT = 3", "LIMIT = 4"}, {"MOV AX, 4"}, {}},
    {"every_radix_and_quoted_characters",
     {"A = 10h", "B = 101b", "C = 17o", "D = 'A'", "DB A, B, C, D"},
     {"DB 16, 5, 15, 65"},
     {}},
    {"negative_value", {"M = -2", "MOV AX, M"}, {"MOV AX, -2"}, {}},
    {"value_of_the_location_is_left_to_the_passes",
     {"MSG DB 'Hi'", "L = $ - MSG", "MOV CX, L"},
     {"MSG DB 'Hi'", "L = $ - MSG", "MOV CX, L"},
     {}},
    {"a_later_location_value_gets_its_own_symbol",
     {"P = $", "DW P", "P = $", "DW P", "P = 4", "DW P"},
     {"P = $", "DW P", "P@1 = $", "DW P@1", "DW 4"},
     {}},
    {"equ_of_the_location_stays_for_the_passes",
     {"MSG DB 'Hello$'", "LEN EQU $-MSG", "K EQU 3", "MOV CX, LEN", "MOV DX, K"},
     {"MSG DB 'Hello$'", "LEN = $-MSG", "MOV CX, LEN", "MOV DX, 3"},
     {}},
    {"an_equ_name_is_not_assigned",
     {"L EQU $", "L = 2"},
     {"L = $"},
     {"(2) Already defined, an EQU name cannot be assigned again: L"}},
    {"a_field_name_after_a_full_stop_stays", {"x = 1", "MOV AX, p.x"}, {"MOV AX, p.x"}, {}},
    {"comparison_is_no_assignment", {"MSG DB 'a=b'", "DB \"=\""}, {"MSG DB 'a=b'", "DB \"=\""}, {}},
};
INSTANTIATE_TEST_SUITE_P(Assignments, DirectiveWalk, ::testing::ValuesIn(kAssignments),
                         [](const auto& info) { return std::string(info.param.name); });

// The first true branch wins and the rest are dropped unread. With N = 2, N - 2 is 0, N - 1 is 1
// and gives DB 2, and the later ELSEIF N is ignored though it is true as well. A condition inside
// a dropped branch is not evaluated, so IF UNKNOWN gives no error there. IFDEF sees only what
// stands above it, so LATER counts as undefined. Unclosed blocks are reported at the line that
// opened them.
const WalkCase kConditions[] = {
    {"if_and_else", {"IF 1", "NOP", "ELSE", "HLT", "ENDIF"}, {"NOP"}, {}},
    {"if_false", {"if 0", "NOP", "else", "HLT", "endif"}, {"HLT"}, {}},
    {"ife", {"IFE 0", "NOP", "ENDIF", "IFE 2", "HLT", "ENDIF"}, {"NOP"}, {}},
    {"elseif_takes_the_first_true_branch",
     {"N = 2", "IF N - 2", "DB 1", "ELSEIF N - 1", "DB 2", "ELSEIF N", "DB 3", "ELSE", "DB 4", "ENDIF"},
     {"DB 2"},
     {}},
    {"nested_blocks",
     {"IF 1", "IF 0", "DB 1", "ELSE", "DB 2", "ENDIF", "DB 3", "ELSE", "IF 1", "DB 4", "ENDIF", "ENDIF"},
     {"DB 2", "DB 3"},
     {}},
    {"a_branch_left_out_may_name_anything", {"IF 0", "IF UNKNOWN", "ENDIF", "ELSE", "NOP", "ENDIF"}, {"NOP"}, {}},
    {"ifdef_of_equ_and_assignment_and_label",
     {"DEBUG EQU 1", "LEVEL = 0", "START: NOP", "IFDEF DEBUG", "DB 1", "ENDIF", "IFDEF LEVEL", "DB 2", "ENDIF",
      "IFDEF start", "DB 3", "ENDIF", "IFNDEF NOTHING", "DB 4", "ENDIF", "IFDEF LATER", "DB 5", "ENDIF", "LATER:"},
     {"START: NOP", "DB 1", "DB 2", "DB 3", "DB 4", "LATER:"},
     {}},
    {"ifdef_of_a_macro", {"M MACRO", "NOP", "ENDM", "IFDEF M", "DB 1", "ENDIF"}, {"DB 1"}, {}},
    {"ifb_and_ifidn_in_a_macro",
     {"SHOW MACRO A, B", "IFB <B>", "DB A", "ELSE", "DB A, B", "ENDIF", "IFIDN <A>,<1>", "DB 9", "ENDIF",
      "IFDIFI <A>,<x>", "DB 8", "ENDIF", "ENDM", "SHOW 1", "SHOW x, 2"},
     {"DB 1", "DB 9", "DB 8", "DB x, 2"},
     {}},
    {"if1_holds_if2_does_not", {"IF1", "DB 1", "ENDIF", "IF2", "DB 2", "ENDIF"}, {"DB 1"}, {}},
    {"label_before_a_directive",
     {"M MACRO", "IF 1", "NOP", "ENDIF", "ENDM", "HERE: M"},
     {"HERE:", "NOP"},
     {}},
    {"errors_of_the_nesting",
     {"ELSE", "ENDIF", "IF 1", "ELSE", "ELSE", "ENDIF", "ELSEIF 1", "IF 1"},
     {},
     {"(1) ELSE without IF", "(2) ENDIF without IF", "(5) Second ELSE in one IF", "(7) ELSEIF without IF",
      "(8) IF without ENDIF"}},
    {"condition_that_is_no_constant", {"IF AX", "NOP", "ENDIF"}, {}, {"(1) IF needs a constant value: AX"}},
};
// In the macro row, SHOW 1 leaves B blank, which gives DB 1; its A is identical to 1, which gives
// DB 9, and differs from x, which gives DB 8. SHOW x, 2 has a B, so it gives DB x, 2, and both
// later tests fail for it.
INSTANTIATE_TEST_SUITE_P(Conditions, DirectiveWalk, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

const WalkCase kRepeats[] = {
    {"rept", {"REPT 3", "NOP", "ENDM"}, {"NOP", "NOP", "NOP"}, {}},
    {"rept_with_a_counter",
     {"I = 1", "REPT 4", "DW I*I", "I = I + 1", "ENDM"},
     {"DW 1*1", "DW 2*2", "DW 3*3", "DW 4*4"},
     {}},
    {"rept_nested", {"rept 2", "DB 1", "rept 2", "DB 2", "endm", "endm"}, {"DB 1", "DB 2", "DB 2", "DB 1", "DB 2", "DB 2"}, {}},
    {"rept_zero_times", {"REPT 0", "NOP", "ENDM", "HLT"}, {"HLT"}, {}},
    {"irp", {"IRP R,<AX,BX, CX>", "PUSH R", "ENDM"}, {"PUSH AX", "PUSH BX", "PUSH CX"}, {}},
    {"for_is_irp", {"FOR V, <1,<2,3>>", "DB V", "ENDM"}, {"DB 1", "DB 2,3"}, {}},
    {"irpc_with_ampersand_in_quotes", {"IRPC C,xyz", "DB '&C'", "ENDM"}, {"DB 'x'", "DB 'y'", "DB 'z'"}, {}},
    {"parameter_joined_by_ampersand", {"IRP N,<1,2>", "L&N: DB N", "ENDM"}, {"L1: DB 1", "L2: DB 2"}, {}},
    {"while", {"K = 3", "WHILE K", "DB K", "K = K - 1", "ENDM"}, {"DB 3", "DB 2", "DB 1"}, {}},
    {"rept_in_a_macro",
     {"FILL MACRO N, V", "REPT N", "DB V", "ENDM", "ENDM", "FILL 2, 7", "NOP"},
     {"DB 7", "DB 7", "NOP"},
     {}},
    {"macro_in_a_rept_gets_new_local_names_each_time",
     {"WAIT1 MACRO", "LOCAL L", "L: NOP", "JMP L", "ENDM", "REPT 2", "WAIT1", "ENDM"},
     {"L_loc1xxx: NOP", "JMP L_loc1xxx", "L_loc2xxx: NOP", "JMP L_loc2xxx"},
     {}},
    {"rept_inside_an_if_left_out", {"IF 0", "REPT 2", "NOP", "ENDM", "ENDIF", "HLT"}, {"HLT"}, {}},
    {"if_inside_a_rept",
     {"I = 0", "REPT 3", "IF I - 1", "DB I", "ENDIF", "I = I + 1", "ENDM"},
     {"DB 0", "DB 2"},
     {}},
    {"rept_without_endm", {"REPT 2", "NOP"}, {"NOP"}, {"(1) REPT without ENDM"}},
    {"rept_count_no_constant", {"REPT X", "NOP", "ENDM"}, {}, {"(1) REPT needs a constant count: X"}},
    {"irp_without_a_list", {"IRP X", "NOP", "ENDM"}, {}, {"(1) IRP needs a parameter and a list in < >: X"}},
};
// A macro called in a REPT is expanded anew on each round. Its local L becomes L_loc1xxx and then
// L_loc2xxx; with one name for both, the label would be defined twice.
INSTANTIATE_TEST_SUITE_P(Repeats, DirectiveWalk, ::testing::ValuesIn(kRepeats),
                         [](const auto& info) { return std::string(info.param.name); });

// X is at offset 0 and Y at offset 2, with 4 bytes in all. Y has the default 7 and X has none, so
// an empty <> gives ?,7.
const Lines kPoint = {"POINT STRUC", "X DW ?", "Y DW 7", "POINT ENDS"};

Lines with_point(Lines lines)
{
    lines.insert(lines.begin(), kPoint.begin(), kPoint.end());
    return lines;
}

// Neighbouring fields of one width share a data line, so NAM and AGE of REC come out as one DB,
// with 'xy' filled up to the four bytes of 'abcd' by two blanks (32). Offsets add up through
// nested structures: BR is at 4 in BOX and Y at 2 in POINT, which makes B+6. A field used in an
// operand brings its type along as WORD PTR. SIZE and SIZEOF of a variable count the copies: 5
// times 4 bytes is 20.
const WalkCase kStructures[] = {
    {"variable_with_values", with_point({"P1 POINT <3,4>"}), {"P1 LABEL POINT", "DW 3,4"}, {}},
    {"defaults_and_dup", with_point({"PTS POINT 2 DUP(<>)", "POINT <,1>"}), {"PTS LABEL POINT", "DW ?,7,?,7", "DW ?,1"}, {}},
    {"fields_of_several_sizes",
     {"REC STRUC", "NAM DB 'abcd'", "AGE DB 0", "PAY DW 5", "REC ENDS", "R REC <'xy', 3>"},
     {"R LABEL REC", "DB 'xy',32,32,3", "DW 5"},
     {}},
    {"nested_structure",
     with_point({"BOX STRUC", "TL POINT <>", "BR POINT <9,9>", "BOX ENDS", "B BOX <<1,2>>", "MOV AX, B.BR.Y"}),
     {"B LABEL BOX", "DW 1,2,9,9", "MOV AX, WORD PTR B+6"},
     {}},
    {"references",
     with_point({"MOV AX, [BX].Y", "MOV P.X, 1", "MOV AX, [SI+POINT.Y]", "MOV CX, POINT.Y", "LEA SI, P.Y",
                 "MOV AX, P[DI].Y", "MOV AX, (POINT PTR [BP]).Y", "MOV CX, SIZEOF P", "P POINT 3 DUP(<>)"}),
     {"MOV AX, WORD PTR [BX+2]", "MOV WORD PTR P, 1", "MOV AX, WORD PTR [SI+2]", "MOV CX, 2", "LEA SI, P+2",
      "MOV AX, WORD PTR P[DI+2]", "MOV AX, WORD PTR [BP+2]", "MOV CX, 12", "P LABEL POINT", "DW ?,7,?,7,?,7"},
     {}},
    {"size_operators",
     with_point({"Q POINT 5 DUP(<>)", "DW TYPE POINT, SIZE POINT, TYPE Q, LENGTH Q, LENGTHOF Q, SIZE Q"}),
     {"Q LABEL POINT", "DW ?,7,?,7,?,7,?,7,?,7", "DW 4, 4, 4, 5, 5, 20"},
     {}},
    {"size_in_an_assignment", with_point({"N = SIZEOF POINT * 2", "DB N"}), {"DB 8"}, {}},
    {"unknown_field", with_point({"MOV AX, [BX].Z"}), {"MOV AX, [BX].Z"}, {"(5) No such structure field: Z"}},
    {"field_of_two_structures",
     with_point({"LINE STRUC", "LEN DW ?", "Y DB ?", "LINE ENDS", "MOV AL, [BX].Y", "MOV AX, (POINT PTR [BX]).Y"}),
     {"MOV AL, [BX].Y", "MOV AX, WORD PTR [BX+2]"},
     {"(9) Fields named Y differ between structures: write (type PTR [...]).Y"}},
    {"too_many_values", with_point({"P POINT <1,2,3>"}), {"P LABEL POINT"}, {"(5) More values than fields in POINT: <1,2,3>"}},
    {"value_too_long",
     {"S STRUC", "T DB 'ab'", "S ENDS", "V S <'abc'>"},
     {"V LABEL S"},
     {"(4) The value does not fit field T: 'abc'"}},
    {"no_field", {"S STRUC", "MOV AX, 1", "S ENDS"}, {}, {"(1) Not a field of a structure: MOV AX, 1"}},
    {"without_ends", {"S STRUC", "F DB 1"}, {"F DB 1"}, {"(1) STRUC without ENDS: S"}},
    {"ends_of_another_name", {"S STRUC", "F DB 1", "T ENDS", "V S <>"}, {"V LABEL S", "DB 1"}, {"(1) The structure S ends with: T ENDS"}},
};
// Y is a word in POINT and a byte in LINE, so [BX].Y has no single meaning and is refused until
// the operand names the type. Where the values of a variable are wrong, its LABEL line still comes
// out, so the name stays defined, but no data follows it. A structure closed under another name is
// reported and can still be used.
INSTANTIATE_TEST_SUITE_P(Structures, DirectiveWalk, ::testing::ValuesIn(kStructures),
                         [](const auto& info) { return std::string(info.param.name); });

// The words TITLE, PAGE, WHILE, FOR, ECHO and REPT are directives only by position: followed by
// DB, DW, LABEL or a colon they are ordinary names, and the line must come through unchanged. The
// %OUT row ends in the word MACRO, which must be taken as text and not open a macro definition.
// EXTRN lists its names without their types in the message.
const WalkCase kNoBytes[] = {
    {"listing_directives",
     {"TITLE My program", "SUBTTL part two", "page 60,132", ".XLIST", ".LIST", "NOP"},
     {"NOP"},
     {}},
    {"variables_named_title_and_page",
     {"title DB 'x$'", "PAGE DW 0", "MOV AX, page", "page: NOP"},
     {"title DB 'x$'", "PAGE DW 0", "MOV AX, page", "page: NOP"},
     {}},
    {"variables_named_like_directives",
     {"while DB 1", "FOR DW 2", "echo DB 3", "rept LABEL BYTE", "M MACRO", "NOP", "ENDM", "M", "MOV AL, while"},
     {"while DB 1", "FOR DW 2", "echo DB 3", "rept LABEL BYTE", "NOP", "MOV AL, while"},
     {}},
    {"accepted_silently", {"DOSSEG", ".8086", ".8087", "PUBLIC MAIN, LOOP1", "NOP"}, {"NOP"}, {}},
    {"extrn_needs_a_linker",
     {"EXTRN PRINT:NEAR, COUNT:WORD"},
     {},
     {"(1) EXTRN needs a linker, and a program is built here from one source: define PRINT, COUNT in this program."}},
    {"the_text_of_out_with_its_own_words", {"%OUT Building the code segment MACRO", "NOP"}, {"NOP"}, {}},
};
INSTANTIATE_TEST_SUITE_P(NoBytes, DirectiveWalk, ::testing::ValuesIn(kNoBytes),
                         [](const auto& info) { return std::string(info.param.name); });

// Anonymous labels are numbered downwards; @B takes the nearest one above and @F the nearest
// below, while a quoted '@@' is left alone. After LOCALS, each plain label or PROC starts a new
// stretch, whose number is added to the local names. So mid: opens stretch 3, and the @@done below
// it is another name than the one the JZ in stretch 2 refers to. A label on the same line counts
// first: in a: JMP __x the operand already belongs to stretch 1.
const WalkCase kLocalLabels[] = {
    {"anonymous_labels_back_and_forward",
     {"@@: DEC CX", "JNZ @B", "JMP @f", "MOV AL, '@@'", "@@:", "LOOP @b"},
     {"@@A1: DEC CX", "JNZ @@A1", "JMP @@A2", "MOV AL, '@@'", "@@A2:", "LOOP @@A2"},
     {}},
    {"tasm_locals_belong_to_the_stretch_between_labels",
     {"LOCALS", "one PROC", "@@next: JMP @@next", "one ENDP", "two PROC", "@@next: JZ @@done", "mid:",
      "@@done: LOOP @@NEXT", "two ENDP"},
     {"one PROC", "@@next@1: JMP @@next@1", "one ENDP", "two PROC", "@@next@2: JZ @@done@2", "mid:",
      "@@done@3: LOOP @@NEXT@3", "two ENDP"},
     {}},
    {"locals_with_a_prefix_of_its_own",
     {"LOCALS __", "a: JMP __x", "__x: NOP", "b LABEL NEAR", "__x: MOV AX, OFFSET __x"},
     {"a: JMP __x@1", "__x@1: NOP", "b LABEL NEAR", "__x@2: MOV AX, OFFSET __x@2"},
     {}},
    {"without_locals_at_at_names_are_plain", {"a: JMP @@x", "b:", "@@x: NOP"}, {"a: JMP @@x", "b:", "@@x: NOP"}, {}},
    {"nolocals_ends_them",
     {"LOCALS", "NOLOCALS", "a: JMP @@x", "b:", "@@x: NOP"},
     {"a: JMP @@x", "b:", "@@x: NOP"},
     {}},
    {"tasm_directives_accepted",
     {"JUMPS", "NOJUMPS", "SMART", "NOSMART", "MASM51", "QUIRKS", "NAME prog", "NOP"},
     {"NOP"},
     {}},
};
// Without LOCALS, or after NOLOCALS, the @@ names get no suffix and are shared by the whole
// source.
INSTANTIATE_TEST_SUITE_P(LocalLabels, DirectiveWalk, ::testing::ValuesIn(kLocalLabels),
                         [](const auto& info) { return std::string(info.param.name); });

// MASM 6 procedure frames: the prologue after PROC, the epilogue before each RET, and the
// parameters and locals as [BP+n] and [BP-n] memory of their type.
const WalkCase kFrames[] = {
    {"uses_saves_and_restores_at_every_ret",
     {"f PROC NEAR USES BX CX", "MOV BX, 1", "JZ out", "RET", "out: RET", "f ENDP"},
     {"f PROC NEAR", "PUSH BX", "PUSH CX", "MOV BX, 1", "JZ out", "POP CX", "POP BX", "RET", "out:", "POP CX", "POP BX",
      "RET", "f ENDP"},
     {}},
    {"uses_with_commas", {"f proc uses ax, dx", "ret", "f endp"}, {"f PROC", "PUSH AX", "PUSH DX", "POP DX", "POP AX", "ret", "f endp"}, {}},
    {"c_parameters_first_lowest",
     {"add2 PROC C a:WORD, b:BYTE", "MOV AX, a", "ADD AL, b", "MOV BX, WORD PTR b", "RET", "add2 ENDP"},
     {"add2 PROC", "PUSH BP", "MOV BP, SP", "MOV AX, WORD PTR [BP+4]", "ADD AL, BYTE PTR [BP+6]",
      "MOV BX, WORD PTR [BP+6]", "POP BP", "RET", "add2 ENDP"},
     {}},
    {"pascal_parameters_removed_by_ret",
     {"p PROC FAR PASCAL, x:WORD, y:DWORD", "LES DI, y", "MOV AX, x", "RET", "p ENDP"},
     {"p PROC FAR", "PUSH BP", "MOV BP, SP", "LES DI, DWORD PTR [BP+6]", "MOV AX, WORD PTR [BP+10]", "POP BP", "RET 6",
      "p ENDP"},
     {}},
    {"parameters_without_a_comma", {"q PROC STDCALL n:WORD", "MOV CX, n", "RET", "q ENDP"},
     {"q PROC", "PUSH BP", "MOV BP, SP", "MOV CX, WORD PTR [BP+4]", "POP BP", "RET 2", "q ENDP"}, {}},
    {"locals_below_bp",
     {"N = 4", "s PROC", "LOCAL i:WORD, buf[N]:BYTE, k", "MOV i, 0", "LEA SI, buf", "MOV AL, buf[SI]", "RET", "s ENDP"},
     {"s PROC", "PUSH BP", "MOV BP, SP", "SUB SP, 8", "MOV WORD PTR [BP-2], 0", "LEA SI, BYTE PTR [BP-6]",
      "MOV AL, BYTE PTR [BP-6][SI]", "MOV SP, BP", "POP BP", "RET", "s ENDP"},
     {}},
    {"a_procedure_without_frame_is_left_alone",
     {"g PROC NEAR", "RET", "g ENDP", "h PROC", "RET", "h ENDP"},
     {"g PROC NEAR", "RET", "g ENDP", "h PROC", "RET", "h ENDP"},
     {}},
    {"parameters_need_a_language",
     {"r PROC a:WORD", "RET", "r ENDP"},
     {"r PROC", "RET", "r ENDP"},
     {"(1) The parameters of a PROC need a language type (C, PASCAL or STDCALL) in PROC or .MODEL: r PROC a:WORD"}},
    {"local_after_instructions",
     {"t PROC", "NOP", "LOCAL x:WORD", "RET", "t ENDP"},
     {"t PROC", "NOP", "RET", "t ENDP"},
     {"(3) LOCAL must come right after the PROC line, before its instructions: LOCAL x:WORD"}},
    {"local_outside_a_procedure", {"LOCAL x:WORD"}, {}, {"(1) LOCAL outside a procedure: LOCAL x:WORD"}},
    {"bad_items",
     {"u PROC USES BX QQ", "u ENDP", "v PROC C a:STRANGE", "v ENDP", "w PROC", "LOCAL b[x]:BYTE", "w ENDP"},
     {"u PROC", "u ENDP", "v PROC", "v ENDP", "w PROC", "w ENDP"},
     {"(1) Not a word of a PROC line: QQ", "(3) Wrong parameter in the PROC line: a:STRANGE",
      "(6) Wrong count in LOCAL: b[x]:BYTE"}},
};
// In a near procedure the saved BP and the return address take 4 bytes, so the first C parameter
// is at BP+4 and the next at BP+6. PASCAL pushes from left to right: in the far row the last one,
// y, is lowest at BP+6, x is at BP+10, and RET 6 removes their 2 + 4 bytes. Locals go down from
// BP: i at -2, the 4 bytes of buf at -6, and k, a word by default, make 8 in all. In out: RET the
// label gets its own line before the POPs, because a jump to it must restore the registers too.
INSTANTIATE_TEST_SUITE_P(Frames, DirectiveWalk, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// MASM 6's .IF, .WHILE and .REPEAT as the compares and jumps the passes assemble.
const WalkCase kControl[] = {
    {"if_else",
     {".IF AX == 5", "INC BX", ".ELSE", "DEC BX", ".ENDIF"},
     {"CMP AX, 5", "JNE @C0001", "INC BX", "JMP @C0002", "@C0001:", "DEC BX", "@C0002:"},
     {}},
    {"if_elseif_without_else",
     {".if al < 'a'", "nop", ".elseif al >= 'z'", "inc ax", ".endif"},
     {"CMP al, 'a'", "JAE @C0001", "nop", "JMP @C0002", "@C0001:", "CMP al, 'z'", "JB @C0003", "inc ax", "@C0003:",
      "@C0002:"},
     {}},
    {"signed_variables_and_casts",
     {"T SWORD -1", ".IF T < 0", ".ENDIF", ".IF SBYTE PTR [SI] > 3", ".ENDIF", ".IF 10 <= CX", ".ENDIF"},
     {"T SWORD -1", "CMP T, 0", "JGE @C0001", "@C0001:", "CMP SBYTE PTR [SI], 3", "JLE @C0003", "@C0003:",
      "CMP CX, 10", "JB @C0005", "@C0005:"},
     {}},
    {"and_or_not_flags_and_tests",
     {".IF (AX == 1 || BX) && !CARRY?", "NOP", ".ENDIF", ".IF AL & 80h", ".ENDIF", ".IF [SI]", ".ENDIF"},
     {"CMP AX, 1", "JE @C0003", "OR BX, BX", "JZ @C0001", "@C0003:", "JC @C0001", "NOP", "@C0001:", "TEST AL, 80h",
      "JZ @C0004", "@C0004:", "CMP [SI], 0", "JZ @C0006", "@C0006:"},
     {}},
    {"while_with_break_and_continue",
     {".WHILE CX != 0", ".BREAK .IF AL == 13", ".CONTINUE", "LOOP x", ".ENDW"},
     {"JMP @C0002", "@C0001:", "CMP AL, 13", "JE @C0003", "JMP @C0002", "LOOP x", "@C0002:", "CMP CX, 0",
      "JNE @C0001", "@C0003:"},
     {}},
    {"repeat_until_and_untilcxz",
     {".REPEAT", "LODSB", ".UNTIL AL == 0 || ZERO?", ".REPEAT", ".UNTILCXZ", ".REPEAT", ".UNTILCXZ AL == 0"},
     {"@C0001:", "LODSB", "@C0002:", "CMP AL, 0", "JE @C0004", "JNZ @C0001", "@C0004:", "@C0003:", "@C0005:",
      "@C0006:", "LOOP @C0005", "@C0007:", "@C0008:", "@C0009:", "CMP AL, 0", "LOOPNE @C0008", "@C0010:"},
     {}},
    {"constant_conditions", {"TRUE = 1", ".WHILE TRUE", ".ENDW"}, {"JMP @C0002", "@C0001:", "@C0002:", "JMP @C0001", "@C0003:"}, {}},
    {"unmatched_and_malformed",
     {".ENDIF", ".BREAK", ".IF AX ==", ".ENDIF", ".UNTILCXZ AX < 3", ".IF MAYBE?", ".ENDIF", ".WHILE 1"},
     {"@C0001:", "@C0003:", "JMP @C0006", "@C0005:"},
     {"(1) .ENDIF without .IF", "(2) .BREAK outside .WHILE and .REPEAT",
      "(3) A comparison needs two operands: AX == (in AX ==)", "(5) .UNTILCXZ without .REPEAT",
      "(6) Not a flag: MAYBE? (in MAYBE?)", "(8) .WHILE without .ENDW"}},
};
// A condition becomes the opposite jump past the body: == gives JNE, and < gives JAE, or JGE for
// signed types such as SWORD. CMP takes no constant first, so 10 <= CX is turned round to CMP CX,
// 10 with JB. In an || the first true part jumps straight into the body. A .WHILE tests at the
// bottom and is entered by a jump to that test, which is also where .CONTINUE goes. Each block
// reserves its label numbers at the start, so some never appear: two simple .IF blocks use @C0001
// and @C0003.
INSTANTIATE_TEST_SUITE_P(Control, DirectiveWalk, ::testing::ValuesIn(kControl),
                         [](const auto& info) { return std::string(info.param.name); });

using DirectiveStatus = DirectiveWalk;

// These tests have no row, so they must not call GetParam. The alias gives them a suite name apart
// from the tables.
TEST_F(DirectiveStatus, ProcessorDirectivesShowOneLineAndOutShowsItsText)
{
    // Three processor directives give one status line, and the %OUT in the dropped branch gives
    // none.
    walk({".186", "%OUT first", ".386P", "P486N", "IF 0", "%OUT not shown", "ENDIF", "INCLUDELIB mylib", "ECHO second"});
    EXPECT_EQ(st.status_lines, (Lines{"Processor directive accepted: only 8086 instructions are assembled.", "first",
                                      "WARNING: INCLUDELIB ignored, there is no linker: mylib", "second"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(DirectiveStatus, ExpansionsKeepTheLineMap)
{
    // The repetitions belong to the REPT line, the data of a structure variable to its line.
    walk(with_point({"REPT 3", "NOP", "ENDM", "P POINT <>", "BAD"}));
    ASSERT_EQ(st.precompiled_lines.size(), size_t(4 + 3 + 2 + 2 + 1));
    EXPECT_EQ(get_starting_line(st, 4), 4);
    EXPECT_EQ(get_starting_line(st, 6), 4);
    EXPECT_EQ(get_starting_line(st, 7), 5);
    EXPECT_EQ(get_starting_line(st, 9), 7);
    EXPECT_EQ(get_starting_line(st, 10), 7);
    EXPECT_EQ(st.precompiled_lines[11], "BAD");
    EXPECT_EQ(get_starting_line(st, 11), 8);
}

TEST_F(DirectiveStatus, RunawayRepetitionStops)
{
    // Unchecked, this would make 900 million lines. The report names the outermost block.
    walk({"REPT 30000", "REPT 30000", "NOP", "ENDM", "ENDM"});
    EXPECT_EQ(errors(), (Lines{"(1) Repeat block expansion is too long!"}));
    walk({"W = 1", "WHILE W", "ENDM"});
    // W is never changed in the loop, so only the limit on rounds ends it. The newest entry is
    // checked, since the state is used for several walks.
    EXPECT_EQ(errors().back(), "(2) WHILE repeats more than 65536 times: W");
    // Lines that write nothing count too.
    walk({"X = 0", "REPT 60000", "REPT 60000", "X = X + 1", "ENDM", "ENDM"});
    // 60000 times 60000 rounds produce no line at all, so a limit on the output alone would never
    // be reached.
    EXPECT_EQ(errors().back(), "(2) Repeat block expansion is too long!");
}

TEST_F(DirectiveStatus, UnclosedBlocksCostTheirLength)
{
    // Each header without its end is reported; the lines are read a bounded number of times.
    Lines source;
    // Half the headers are STRUC and half REPT, and none is closed. A search to the end of the
    // source from each one would read about 200 million lines.
    for (int i = 0; i < 20000; ++i) source.push_back(i % 2 ? "REPT 1" : "S STRUC");
    walk(source);
    EXPECT_EQ(errors().size(), size_t(20000));
    EXPECT_EQ(errors().front(), "(1) STRUC without ENDS: S");
}

TEST_F(DirectiveStatus, IfdefTestsTheNameNotItsText)
{
    // The EQU text would make the line IFDEF 1.
    EXPECT_EQ(walk({"DEBUG EQU 1", "IFDEF DEBUG", "MOV AX, DEBUG", "ENDIF"}), (Lines{"MOV AX, 1"}));
}

}  // namespace
