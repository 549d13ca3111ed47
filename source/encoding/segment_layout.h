#pragma once
// The segments of a program with a memory model (.MODEL SMALL and up) as the image lays them
// out: each segment in one piece however often it is reopened, in DOSSEG's order (which a model
// implies): the code, other segments, then DGROUP with the data and the stack last. The passes keep the location counter at the image address
// of each byte and the segment start at the paragraph its offsets count from; the sizes one pass
// measures place the segments for the next.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class MemoryModel : uint8_t { none, tiny, small, compact, medium, large, huge };
enum class SegmentAlign : uint8_t { byte, word, dword, para, page };

struct LayoutSegment {
    std::string name;  // upper-cased
    std::string segment_class;  // upper-cased, "NONE" without one
    SegmentAlign align = SegmentAlign::para;
    bool in_dgroup = false;  // its offsets count from DGROUP's frame
    bool code = false;
    // Placed from the last pass's sizes.
    int32_t start = 0;  // image address of its first byte
    int32_t size = 0;
    // This pass: how far the segment has been filled, and the furthest it reached.
    int32_t cursor = 0;
    int32_t reached = 0;
};

struct SegmentLayout {
    MemoryModel model = MemoryModel::none;
    std::string language;     // the language type .MODEL names (C, PASCAL...), upper-cased; "" none
    bool far_stack = false;   // the stack is a segment of its own, not in DGROUP
    bool startup = false;     // .STARTUP gives the entry point
    bool com_origin_placed = false;  // tiny: the scan put ORG 100h in front of the data
    bool seg_operators = false;      // the scan saw the letters SEG: the passes look for the operator
    std::vector<LayoutSegment> segments;  // in the order the source first names them
    // A GROUP line: its name and the segments it joins into DGROUP, upper-cased. Without a
    // model the group alone makes the passes lay the segments out, in the source's order.
    std::string group_name;
    std::vector<std::string> group_members;
    bool dgroup = false;         // some segment is in DGROUP
    int32_t dgroup_frame = 0;    // paragraph of its lowest member
    int current = -1;                // segment open in the pass, -1 none
    bool explicit_open = false;      // opened by a SEGMENT line, which wants its ENDS
    int32_t outside_location = 0;    // the location while no segment is open
    bool outside_reported = false;   // once per pass
};

// The layout applies: a model that is neither absent nor tiny, or a GROUP without a model.
inline bool layout_active(const SegmentLayout& layout)
{
    return layout.model >= MemoryModel::small || (layout.model == MemoryModel::none && !layout.group_name.empty());
}
// Procedures are far unless written NEAR (MEDIUM, LARGE, HUGE).
bool far_code(MemoryModel model);
// A PROC line's procedure is far: written FAR, or by the model unless written NEAR.
bool far_procedure(std::string_view line, MemoryModel model);
// The model a word names (TINY, small, ...), or nothing.
std::optional<MemoryModel> model_named(std::string_view word);
// C, PASCAL, STDCALL, BASIC, FORTRAN or SYSCALL, in any case: a language type of .MODEL or PROC.
bool is_language_type(std::string_view word);

// The simplified segment directives, each opening a segment of the model.
enum class SimplifiedSegment : uint8_t { code, data, data_uninitialised, constants, far_data, far_data_uninitialised,
                                         stack };
// The directive a line's first word spells (.DATA, DATASEG, ...), or nothing.
std::optional<SimplifiedSegment> simplified_segment_of(std::string_view word);
// The segment a simplified directive opens, named by its operand where the directive takes one.
LayoutSegment simplified_segment(const SegmentLayout& layout, SimplifiedSegment kind, std::string_view operand);
// The segment a SEGMENT line defines: its name, alignment and class.
LayoutSegment explicit_segment(std::string_view line);
// The class of a SEGMENT line: STACK for the word STACK, else its quoted class, else "NONE";
// whichever comes first.
std::string segment_class_of(std::string_view line);

// The segment's index, -1 when the layout has none of that name (any case).
int find_segment(const SegmentLayout& layout, std::string_view name);
// The segment a line opens, a simplified directive's or a SEGMENT line's; -1 for other lines.
int segment_opened_by(const SegmentLayout& layout, std::string_view line);
// Adds a segment the layout does not have yet; the index of the segment of that name.
int add_segment(SegmentLayout& layout, LayoutSegment segment);
// The segments the model defines before any directive: code and data.
void define_model_segments(SegmentLayout& layout);

// Places every segment from its size: the image order, alignment, and DGROUP's frame.
void place_segments(SegmentLayout& layout);
// The paragraph a segment's offsets count from: its group's frame, or its own.
int32_t frame_of(const SegmentLayout& layout, int index);
// What a label in the segment names as its segment: the group, or the segment itself.
const std::string& frame_name(const SegmentLayout& layout, int index);
// The names a program may use as segment values (segments, groups, @DATA and the like) with
// their paragraphs, in a fixed order.
std::vector<std::pair<std::string, int32_t>> layout_symbols(const SegmentLayout& layout);
// The image address just after the last segment, its reserved stack included.
int32_t layout_end(const SegmentLayout& layout);
// The first segment of class STACK, -1 without one.
int stack_segment(const SegmentLayout& layout);
