/*
 * Turns segment directives into LayoutSegment records, keeps one per name in a SegmentLayout and
 * gives each an image address. Records built by simplified_segment or explicit_segment enter
 * through add_segment; place_segments then derives every start and the DGROUP frame from the
 * stored sizes. The frame, symbol and end queries read those results, so they mean something only
 * once place_segments has run on the current sizes. Segments are referred to by their index in the
 * vector, which stays in source order while the image order is worked out separately.
 */
#include "encoding/segment_layout.h"

#include <algorithm>
#include <array>

#include "text/word_shapes.h"
#include "text/word_walk.h"

namespace {

constexpr std::string_view kDgroup = "DGROUP";

struct ModelName {
    std::string_view name;
    MemoryModel model;
};
constexpr ModelName kModels[] = {
    {"TINY", MemoryModel::tiny},     {"SMALL", MemoryModel::small}, {"COMPACT", MemoryModel::compact},
    {"MEDIUM", MemoryModel::medium}, {"LARGE", MemoryModel::large}, {"HUGE", MemoryModel::huge},
};

struct DirectiveName {
    std::string_view word;
    SimplifiedSegment kind;
};
// The dotted directives and their spellings in TASM's MASM mode.
constexpr DirectiveName kDirectives[] = {
    {".CODE", SimplifiedSegment::code},
    {"CODESEG", SimplifiedSegment::code},
    {".DATA", SimplifiedSegment::data},
    {"DATASEG", SimplifiedSegment::data},
    {".DATA?", SimplifiedSegment::data_uninitialised},
    {"UDATASEG", SimplifiedSegment::data_uninitialised},
    {".CONST", SimplifiedSegment::constants},
    {"CONST", SimplifiedSegment::constants},
    {".FARDATA", SimplifiedSegment::far_data},
    {"FARDATA", SimplifiedSegment::far_data},
    {".FARDATA?", SimplifiedSegment::far_data_uninitialised},
    {"UFARDATA", SimplifiedSegment::far_data_uninitialised},
    {".STACK", SimplifiedSegment::stack},
    {"STACK", SimplifiedSegment::stack},
};

// Built from kDirectives at compile time, so a spelling added to that table passes the filter in
// simplified_segment_of without a second edit.
constexpr WordShapes kDirectiveShapes = [] {
    WordShapes shapes;
    for (const auto& d : kDirectives) shapes.add(d.word);
    return shapes;
}();

struct AlignName {
    std::string_view word;
    SegmentAlign align;
};
constexpr AlignName kAligns[] = {
    {"BYTE", SegmentAlign::byte},
    {"WORD", SegmentAlign::word},
    {"DWORD", SegmentAlign::dword},
    {"PARA", SegmentAlign::para},
    {"PAGE", SegmentAlign::page},
};

int32_t align_up(int32_t address, SegmentAlign align)
{
    // Indexed by the numeric value of SegmentAlign, so the units must stay in the order of its
    // enumerators.
    static constexpr std::array<int32_t, 5> kUnits = {1, 2, 4, 16, 256};
    const int32_t unit = kUnits[size_t(align)];
    // Rounds up by integer division: address 291 with PARA gives (291 + 15) / 16 = 19, times 16 =
    // 304. An address already on a boundary stays where it is.
    return (address + unit - 1) / unit * unit;
}

// The class must arrive upper-cased, because is_code_class and dosseg_rank compare it exactly.
// Start, size and the fill counters keep their zero defaults until the passes measure the segment.
LayoutSegment segment(std::string name, std::string segment_class, SegmentAlign align, bool in_dgroup,
                      bool code = false)
{
    LayoutSegment s;
    s.name = std::move(name);
    s.segment_class = std::move(segment_class);
    s.align = align;
    s.in_dgroup = in_dgroup;
    s.code = code;
    return s;
}

std::string operand_or(std::string_view operand, std::string_view fallback)
{
    return to_upper(std::string(operand.empty() ? fallback : operand));
}

bool is_code_class(const std::string& segment_class)
{
    // Tests the ending, so both CODE and MYCODE count as code. The length check comes first
    // because size() - 4 would wrap around for a shorter class.
    return segment_class.size() >= 4 && segment_class.compare(segment_class.size() - 4, 4, "CODE") == 0;
}

// DOSSEG's order: code, the segments outside DGROUP, then DGROUP's own, its uninitialised data
// and its stack last.
int dosseg_rank(const LayoutSegment& s)
{
    // Tested before group membership, so a code segment ranks first even when it belongs to
    // DGROUP.
    if (is_code_class(s.segment_class)) return 0;
    if (!s.in_dgroup) return 1;
    if (s.segment_class == "BEGDATA") return 2;
    if (s.segment_class == "BSS") return 4;
    if (s.segment_class == "STACK") return 5;
    // The remaining DGROUP members, such as those of class DATA and CONST, go between BEGDATA and
    // BSS.
    return 3;
}

// The order of the image: a model orders the segments as DOSSEG does, each rank in the order
// the source first names them; without a model they stay in that order.
std::vector<int> image_order(const SegmentLayout& layout)
{
    // Indices are sorted rather than the segments themselves, so layout.current and indices handed
    // out earlier keep naming the same segment.
    std::vector<int> order(layout.segments.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    if (layout.model == MemoryModel::none) return order;  // segments grouped by hand stay in place
    // Segments first named as _DATA, STACK, _TEXT, _BSS have ranks 3, 5, 0, 4 and give the order
    // 2, 0, 3, 1. The sort has to be stable to keep source order within a rank.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return dosseg_rank(layout.segments[size_t(a)]) < dosseg_rank(layout.segments[size_t(b)]);
    });
    return order;
}

}  // namespace

bool far_code(MemoryModel model)
{
    // COMPACT is left out because only its data is far; its procedures stay near.
    return model == MemoryModel::medium || model == MemoryModel::large || model == MemoryModel::huge;
}

bool far_procedure(std::string_view line, MemoryModel model)
{
    const std::string upper = to_upper(std::string(line));
    // "P PROC" is far under LARGE and near under SMALL; "P PROC NEAR" is near under both, and "P
    // PROC FAR" is far under both.
    return upper.find(" FAR") != std::string::npos || (far_code(model) && upper.find(" NEAR") == std::string::npos);
}

bool is_language_type(std::string_view word)
{
    for (std::string_view language : {"C", "PASCAL", "STDCALL", "BASIC", "FORTRAN", "SYSCALL"})
        if (equals_ignore_case(word, language)) return true;
    return false;
}

std::optional<MemoryModel> model_named(std::string_view word)
{
    for (const auto& m : kModels)
        if (equals_ignore_case(word, m.name)) return m.model;
    return std::nullopt;
}

std::optional<SimplifiedSegment> simplified_segment_of(std::string_view word)
{
    // A miss in the shape filter settles the answer without walking the table; a hit still needs
    // the exact comparison below.
    if (!kDirectiveShapes.may_hold(word)) return std::nullopt;
    for (const auto& d : kDirectives)
        if (equals_ignore_case(word, d.word)) return d.kind;
    return std::nullopt;
}

LayoutSegment simplified_segment(const SegmentLayout& layout, SimplifiedSegment kind, std::string_view operand)
{
    using S = SegmentAlign;
    switch (kind) {
    case SimplifiedSegment::code:
        // With near code every procedure shares one segment, whatever .CODE names.
        return segment(far_code(layout.model) ? operand_or(operand, "_TEXT") : "_TEXT", "CODE", S::word, false, true);
    case SimplifiedSegment::data: return segment("_DATA", "DATA", S::word, true);
    case SimplifiedSegment::data_uninitialised: return segment("_BSS", "BSS", S::word, true);
    case SimplifiedSegment::constants: return segment("CONST", "CONST", S::word, true);
    // Far segments stay out of DGROUP and start on a paragraph, so their offsets count from 0 at
    // their own frame.
    case SimplifiedSegment::far_data: return segment(operand_or(operand, "FAR_DATA"), "FAR_DATA", S::para, false);
    case SimplifiedSegment::far_data_uninitialised:
        return segment(operand_or(operand, "FAR_BSS"), "FAR_BSS", S::para, false);
    case SimplifiedSegment::stack: return segment("STACK", "STACK", S::para, !layout.far_stack);
    }
    // Reached only for a value that is none of the enumerators; the record then has an empty name.
    return {};
}

std::string segment_class_of(std::string_view line)
{
    std::string cls = "NONE";
    any_blank_word(line, [&](std::string_view w) {
        if (equals_ignore_case(w, "STACK")) {
            cls = "STACK";
            return true;
        }
        if (w[0] != '"' && w[0] != '\'') return false;
        // Takes off the first and last character, the quotes. A word of one character has no pair
        // to remove and gives an empty class, which also keeps size() - 2 from wrapping.
        cls = trim(to_upper(std::string(w.size() >= 2 ? w.substr(1, w.size() - 2) : std::string_view())));
        return true;
    });
    return cls;
}

LayoutSegment explicit_segment(std::string_view line)
{
    LayoutSegment s;
    s.name = to_upper(std::string(blank_word(line, 0)));
    s.segment_class = segment_class_of(line);
    // The callback returns false for each word so that the walk goes on to the end of the line; if
    // two alignments are written, the last one counts. Without one, the PARA default of
    // LayoutSegment stands.
    any_blank_word(line, [&](std::string_view w) {
        for (const auto& a : kAligns)
            if (equals_ignore_case(w, a.word)) s.align = a.align;
        return false;
    });
    s.code = is_code_class(s.segment_class);
    return s;
}

int find_segment(const SegmentLayout& layout, std::string_view name)
{
    for (size_t i = 0; i < layout.segments.size(); ++i)
        if (equals_ignore_case(layout.segments[i].name, name)) return int(i);
    return -1;
}

int segment_opened_by(const SegmentLayout& layout, std::string_view line)
{
    const std::string_view first = blank_word(line, 0);
    if (equals_ignore_case(blank_word(line, 1), "SEGMENT")) return find_segment(layout, first);
    if (first.empty() || first[0] != '.') return -1;
    const auto kind = simplified_segment_of(first);
    if (!kind || *kind == SimplifiedSegment::stack) return -1;  // .STACK leaves the open segment open
    // Builds the whole record just for its name, so the naming rules stay in simplified_segment:
    // ".CODE main" looks for MAIN under LARGE but for _TEXT under SMALL. The result is -1 until
    // that segment has been added.
    return find_segment(layout, simplified_segment(layout, *kind, trim_view(line.substr(first.size()))).name);
}

int add_segment(SegmentLayout& layout, LayoutSegment segment)
{
    // The first definition wins: for a known name the new record is dropped, with its class,
    // alignment and group membership.
    if (const int known = find_segment(layout, segment.name); known >= 0) return known;
    layout.dgroup = layout.dgroup || segment.in_dgroup;
    layout.segments.push_back(std::move(segment));
    return int(layout.segments.size() - 1);
}

void define_model_segments(SegmentLayout& layout)
{
    // Empty operands select the default names, so this adds _TEXT and then _DATA. A newly added
    // _DATA also sets layout.dgroup, even in a program that never writes .DATA.
    add_segment(layout, simplified_segment(layout, SimplifiedSegment::code, ""));
    add_segment(layout, simplified_segment(layout, SimplifiedSegment::data, ""));
}

void place_segments(SegmentLayout& layout)
{
    int32_t address = 0;
    // -1 marks that no member has been met yet, since 0 is a valid start.
    int32_t lowest_member = -1;
    for (int i : image_order(layout)) {
        LayoutSegment& s = layout.segments[size_t(i)];
        s.start = align_up(address, s.align);
        address = s.start + s.size;
        if (s.in_dgroup && (lowest_member < 0 || s.start < lowest_member)) lowest_member = s.start;
    }
    // The shift drops the low four bits, so the first member need not begin at offset 0: a start
    // of 124h gives frame 12h, and its first byte has offset 4.
    layout.dgroup_frame = lowest_member < 0 ? 0 : lowest_member >> 4;
}

int32_t frame_of(const SegmentLayout& layout, int index)
{
    // The index must name an existing segment; the -1 of find_segment or stack_segment has to be
    // ruled out by the caller.
    const LayoutSegment& s = layout.segments[size_t(index)];
    return s.in_dgroup ? layout.dgroup_frame : s.start >> 4;
}

const std::string& frame_name(const SegmentLayout& layout, int index)
{
    // Static because the function returns a reference, which would dangle with a local string. The
    // other reference it can return points into layout.segments and may be invalidated when
    // add_segment grows the vector.
    static const std::string kDgroupName(kDgroup);
    const LayoutSegment& s = layout.segments[size_t(index)];
    return s.in_dgroup ? kDgroupName : s.name;
}

std::vector<std::pair<std::string, int32_t>> layout_symbols(const SegmentLayout& layout)
{
    std::vector<std::pair<std::string, int32_t>> symbols;
    // Uses the segment's own paragraph even for a DGROUP member, unlike frame_of: with _DATA at
    // 230h and the frame at 22h, _DATA is 23h while @DATA is 22h.
    for (const LayoutSegment& s : layout.segments) symbols.emplace_back(s.name, s.start >> 4);
    if (layout.dgroup) {
        symbols.emplace_back(kDgroup, layout.dgroup_frame);
        symbols.emplace_back("@DATA", layout.dgroup_frame);
        // A group called DGROUP is already in the list and must not appear twice.
        if (!layout.group_name.empty() && layout.group_name != kDgroup)
            symbols.emplace_back(layout.group_name, layout.dgroup_frame);
    }
    // Finds the first code segment in source order, which decides @CODE when far code has several.
    const auto code = std::find_if(layout.segments.begin(), layout.segments.end(),
                                   [](const LayoutSegment& s) { return s.code; });
    if (code != layout.segments.end()) symbols.emplace_back("@CODE", code->start >> 4);
    if (const int stack = stack_segment(layout); stack >= 0)
        symbols.emplace_back("@STACK", frame_of(layout, stack));
    // These aliases exist only when a far segment has the default name; one named by its operand
    // is reached by that name.
    for (const auto& [alias, name] : {std::pair<std::string_view, std::string_view>{"@FARDATA", "FAR_DATA"},
                                      {"@FARDATA?", "FAR_BSS"}})
        if (const int i = find_segment(layout, name); i >= 0) symbols.emplace_back(alias, frame_of(layout, i));
    return symbols;
}

int32_t layout_end(const SegmentLayout& layout)
{
    int32_t end = 0;
    // The vector is in source order, so its last element need not be the last in the image and
    // every end has to be compared.
    for (const LayoutSegment& s : layout.segments) end = std::max(end, s.start + s.size);
    return end;
}

int stack_segment(const SegmentLayout& layout)
{
    for (size_t i = 0; i < layout.segments.size(); ++i)
        if (layout.segments[i].segment_class == "STACK") return int(i);
    return -1;
}
