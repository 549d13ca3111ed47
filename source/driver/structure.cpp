/*
 * Records labels, procedures and segments at the location counter as a pass meets their lines. The
 * handlers share the open procedure and segment in AsmState: an opening line sets them, and the
 * matching ENDP or ENDS checks and clears them. Offsets count from segment_start, so a segment
 * must be opened before the names inside it. When a memory model's layout is active, SEGMENT and
 * ENDS lines go to the layout's own handlers.
 */
#include "driver/structure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "driver/asm_state.h"
#include "driver/segment_directives.h"
#include "encoding/operand_text.h"
#include "numbers/symbol_table.h"
#include "preprocess/diagnostics.h"

namespace {
std::string first_word(AsmState& st, const std::string& line)
{
    return split_word(st, line, 0, " ", false);
}

bool equal_ignoring_case(const std::string& a, const std::string& b)
{
    return to_upper(a) == to_upper(b);
}

std::string hex_upper(int32_t v)
{
    // Sixteen characters hold the eight digits of a 32-bit value and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", uint32_t(v));
    return buf;
}
}  // namespace

void init_structure_state(AsmState& st)
{
    st.proc_name.clear();
    st.proc_line = 0;
    st.proc_distance.clear();
    // Both this name and the empty one that end_SEGMENT leaves mean that no segment is open.
    st.segment_name = "(NOSEG)";
    st.segment_start = 0;
    st.segment_class.clear();
    st.entry_label = "-1";
}

void define_label(AsmState& st, const std::string& line)
{
    std::string name = line.substr(0, line.find(':'));
    // Leading blanks go; a name of blanks alone becomes empty.
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    add_symbol(st, name, st.location_counter - st.segment_start, -1, "LABEL", st.segment_name);
}

void define_PROC(AsmState& st, const std::string& line)
{
    // The error goes to the line that opened the unclosed procedure, and the new one then takes
    // its place.
    if (!st.proc_name.empty()) addErr(st, st.proc_line, "No ENDP for: " + st.proc_name);
    st.proc_name = first_word(st, line);
    st.proc_line = st.current_line;
    st.proc_distance = far_procedure(line, st.layout.model) ? "FAR" : "NEAR";
    add_symbol(st, st.proc_name, st.location_counter - st.segment_start, -1, st.proc_distance, st.segment_name);
}

void end_PROC(AsmState& st, const std::string& line)
{
    std::string w = first_word(st, line);
    if (equal_ignoring_case(w, st.proc_name)) {
        st.proc_name.clear();
        st.proc_distance.clear();
    } else if (!equal_ignoring_case(w, "ENDP")) {
        addErr(st, st.current_line, line + " - unmatched!");
    } else {
        // A bare ENDP closes nothing: the procedure stays open until a line names it.
        addErr(st, st.current_line, "Add procedure name before ENDP: " + st.proc_name + " ENDP");
    }
}

std::string get_segment_class(const std::string& line)
{
    return segment_class_of(line);
}

void define_SEGMENT(AsmState& st, const std::string& line)
{
    if (layout_active(st.layout)) return open_explicit_segment(st, line);
    if (st.segment_name != "(NOSEG)" && !st.segment_name.empty())
        addErr(st, st.current_line, "No ENDS for: " + st.segment_name);
    // Paragraph alignment: the fill bytes belong to what precedes the segment.
    while (st.location_counter % 16 != 0) {
        // From location 13h, thirteen zero bytes lead to 20h, which the shift below turns into
        // paragraph 2.
        emit_byte(st, 0);
        ++st.location_counter;
    }
    st.segment_name = first_word(st, line);
    st.segment_class = get_segment_class(line);
    st.segment_start = st.location_counter;
    st.org_wrap_base = 0;
    int32_t paragraph = int32_t(uint32_t(st.location_counter) >> 4);
    add_symbol(st, st.segment_name, paragraph, -5, "SEGMENT", "(ITSELF)");
}

void end_SEGMENT(AsmState& st, const std::string& line)
{
    if (layout_active(st.layout)) return close_explicit_segment(st, line);
    std::string w = first_word(st, line);
    if (!equal_ignoring_case(w, st.segment_name)) {
        addErr(st, st.current_line, line + " - unmatched!");
        // The segment stays open, so a later ENDS with the right name can still close it.
        return;
    }
    // An entry is name, hexadecimal size and class: a segment from 20h to 3Fh adds 1F as its size.
    st.segment_sizes.push_back(w + " " + hex_upper(st.location_counter - st.segment_start) + " " + st.segment_class);
    st.segment_name.clear();
}
