#pragma once
// Procedures and segments as the passes leave them: the state carried from line to line and
// from pass to pass, read by the encoders (segment start, procedure distance).
#include <cstdint>
#include <string>
#include <vector>

#include "encoding/segment_layout.h"

struct StructureState {
    std::string proc_name;
    int32_t proc_line = 0;
    std::string proc_distance;
    std::string segment_name = "(NOSEG)";
    int32_t segment_start = 0;
    std::string segment_class;
    std::string entry_label = "-1";
    std::vector<std::string> segment_sizes;  // "NAME SIZEHEX CLASS" per ENDS of the last pass
    std::vector<std::string> segment_names;  // first word of every SEGMENT line
    SegmentLayout layout;                    // of a program with a memory model
};

struct EncodingContext;

// END: the entry label is its second word.
void set_entry_label(EncodingContext& st, const std::string& line);
void clear_segment_names(StructureState& st);
void add_segment_name(StructureState& st, const std::string& name);
// A name of the layout (a segment, DGROUP, @DATA...) as a segment name, once.
void add_layout_name(StructureState& st, const std::string& name);
