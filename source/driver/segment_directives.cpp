#include "driver/segment_directives.h"

#include <algorithm>
#include <cstdio>

#include "driver/asm_state.h"
#include "encoding/dispatch.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "numbers/symbol_table.h"

namespace {

// The start-up code of a program whose stack is in DGROUP: DS and SS become DGROUP, and SP moves
// by the distance from the stack segment to DGROUP so that it points where it pointed.
constexpr const char* kStartup[] = {"MOV DX, DGROUP", "MOV DS, DX", "MOV BX, SS", "SUB BX, DX", "SHL BX, 1",
                                    "SHL BX, 1",      "SHL BX, 1",  "SHL BX, 1",  "CLI",        "MOV SS, DX",
                                    "ADD SP, BX",     "STI"};
constexpr size_t kFarStackStartup = 2;  // a stack of its own stays where the loader put it

std::string hex_upper(int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", uint32_t(v));
    return buf;
}

// The open segment keeps how far it was filled; the location stays where it was.
void leave_segment(AsmState& st)
{
    SegmentLayout& layout = st.layout;
    if (layout.current < 0) return;
    LayoutSegment& s = layout.segments[size_t(layout.current)];
    s.cursor = st.location_counter - s.start;
    s.reached = std::max(s.reached, s.cursor);
    layout.current = -1;
    layout.outside_location = st.location_counter;
}

// Bytes while no segment was open would land on another segment's.
void check_outside(AsmState& st)
{
    SegmentLayout& layout = st.layout;
    if (layout.current >= 0 || st.location_counter == layout.outside_location || layout.outside_reported) return;
    layout.outside_reported = true;
    addErr(st, st.current_line,
           "Code or data outside any segment (before this line): open one with .CODE, .DATA or SEGMENT.");
}

void open_segment(AsmState& st, int index)
{
    SegmentLayout& layout = st.layout;
    check_outside(st);
    leave_segment(st);
    const LayoutSegment& s = layout.segments[size_t(index)];
    layout.current = index;
    layout.explicit_open = false;
    st.location_counter = s.start + s.cursor;
    st.segment_start = frame_of(layout, index) * 16;
    st.segment_name = frame_name(layout, index);
    st.segment_class = s.segment_class;
    st.org_wrap_base = 0;
    ++st.layout_reads;
}

// The segment of that name; one the scan did not see (in a macro's lines) is placed from the
// next pass on.
int segment_in_pass(AsmState& st, LayoutSegment segment)
{
    if (const int known = find_segment(st.layout, segment.name); known >= 0) return known;
    const int added = add_segment(st.layout, std::move(segment));
    const std::string& name = st.layout.segments[size_t(added)].name;
    add_layout_name(st, name);
    add_symbol(st, name, 0, -5, "SEGMENT", "(ITSELF)");
    return added;
}

// .STACK n: n bytes of the stack segment, which holds no bytes of the file.
void reserve_stack(AsmState& st, const std::string& size)
{
    const int16_t bytes = evalExpr(st, size);
    const int previous = st.layout.current;
    open_segment(st, segment_in_pass(st, simplified_segment(st.layout, SimplifiedSegment::stack, "")));
    st.location_counter += uint16_t(bytes);
    // The stack lies in DGROUP, after the data: together they hold at most 64 KiB.
    if (st.location_counter - st.segment_start > 0x10000 && !st.segment_overflow_reported) {
        st.segment_overflow_reported = true;
        addErr(st, st.current_line, cMT(st, "The segment is over 64K, its offsets pass FFFFh:") + " " + st.segment_name);
    }
    if (previous >= 0) open_segment(st, previous);
    else leave_segment(st);
}

// One instruction of the code a directive generates.
void generate(AsmState& st, const std::string& instruction)
{
    if (!compile_instruction(st, instruction)) compile_NO_OPERAND(st, instruction);
}

void startup_code(AsmState& st)
{
    const size_t count = st.layout.far_stack ? kFarStackStartup : std::size(kStartup);
    for (size_t k = 0; k < count; ++k) generate(st, kStartup[k]);
}

// .EXIT [code]: DOS's end of a program, with the return code in AL.
void exit_code(AsmState& st, const std::string& code)
{
    if (!code.empty()) generate(st, "MOV AL, " + code);
    generate(st, "MOV AH, 4Ch");
    generate(st, "INT 21h");
}

}  // namespace

void start_layout_pass(AsmState& st)
{
    SegmentLayout& layout = st.layout;
    if (!layout_active(layout)) return;
    place_segments(layout);
    for (LayoutSegment& s : layout.segments) s.cursor = s.reached = 0;
    layout.current = -1;
    layout.explicit_open = false;
    layout.outside_location = 0;
    layout.outside_reported = false;
    st.segment_name = "(NOSEG)";
    st.segment_start = 0;
    st.segment_class.clear();
    for (const auto& [name, paragraph] : layout_symbols(layout)) add_symbol(st, name, paragraph, -5, "SEGMENT", "(ITSELF)");
}

bool finish_layout_pass(AsmState& st)
{
    SegmentLayout& layout = st.layout;
    if (!layout_active(layout)) return false;
    check_outside(st);
    const bool explicit_open = layout.explicit_open;
    leave_segment(st);
    // An open simplified segment ends with the program; a SEGMENT line wants its ENDS.
    if (!explicit_open) st.segment_name.clear();
    bool moved = false;
    for (LayoutSegment& s : layout.segments) {
        moved = moved || s.reached != s.size;
        s.size = s.reached;
        st.segment_sizes.push_back(s.name + " " + hex_upper(s.size) + " " + s.segment_class);
    }
    return moved;
}

bool run_segment_directive(AsmState& st, const std::string& line)
{
    if (line.empty() || line[0] != '.') return false;
    const std::string_view word = blank_word(line, 0);
    const std::string operand = trim(line.substr(word.size()));
    if (equals_ignore_case(word, ".STARTUP")) {
        startup_code(st);
    } else if (equals_ignore_case(word, ".EXIT")) {
        exit_code(st, operand);
    } else if (const auto kind = simplified_segment_of(word); kind && layout_active(st.layout)) {
        if (*kind == SimplifiedSegment::stack) reserve_stack(st, operand);
        else open_segment(st, segment_in_pass(st, simplified_segment(st.layout, *kind, operand)));
    } else {
        return false;
    }
    return true;
}

void open_explicit_segment(AsmState& st, const std::string& line)
{
    open_segment(st, segment_in_pass(st, explicit_segment(line)));
    st.layout.explicit_open = true;
}

void close_explicit_segment(AsmState& st, const std::string& line)
{
    const SegmentLayout& layout = st.layout;
    const std::string_view name = blank_word(line, 0);
    if (layout.current < 0 || !equals_ignore_case(name, layout.segments[size_t(layout.current)].name)) {
        addErr(st, st.current_line, line + " - unmatched!");
        return;
    }
    leave_segment(st);
    st.layout.explicit_open = false;
    st.segment_name.clear();
    ++st.layout_reads;
}

int32_t origin_location(const AsmState& st, int16_t value)
{
    const SegmentLayout& layout = st.layout;
    if (!layout_active(layout) || layout.current < 0) return value;
    ++st.layout_reads;  // where the segment starts
    return layout.segments[size_t(layout.current)].start + uint16_t(value);
}
