#include "preprocess/simplified_segments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "encoding/operand_text.h"
#include "preprocess/data_items.h"
#include "preprocess/line_clean.h"
#include "preprocess/line_syntax.h"
#include "preprocess/preprocess_context.h"
#include "text/word_shapes.h"

namespace {

// The COM program's layout: .DATA jumps over the data to the label .CODE places.
constexpr std::string_view kOverData = "JMP d2code_LOC_1234_xxx";
constexpr std::string_view kAfterData = "d2code_LOC_1234_xxx:";
constexpr std::string_view kComOrigin = "ORG 100h";

// DOSSEG, .ALPHA and .SEQ are accepted: a model orders the segments as DOSSEG does, whatever they say.
enum class Directive : uint8_t { model, startup, exit, accepted, ideal, segment };

struct DirectiveWord {
    std::string_view word;
    Directive directive;
    bool takes_operand;
};
// Besides the segment directives of encoding/segment_layout. TASM's spellings have no dot.
constexpr DirectiveWord kDirectives[] = {
    {".MODEL", Directive::model, true},      {"MODEL", Directive::model, true},
    {".STARTUP", Directive::startup, false}, {"STARTUPCODE", Directive::startup, false},
    {".EXIT", Directive::exit, true},        {"EXITCODE", Directive::exit, true},
    {".DOSSEG", Directive::accepted, false}, {"DOSSEG", Directive::accepted, false},
    {"MASM", Directive::accepted, false},    {".ALPHA", Directive::accepted, false},
    {".SEQ", Directive::accepted, false},    {"IDEAL", Directive::ideal, false},
};

constexpr WordShapes kDirectiveShapes = [] {
    WordShapes shapes;
    for (const auto& d : kDirectives) shapes.add(d.word);
    return shapes;
}();

// A second word that makes a line something else than a TASM directive: STACK ENDS closes a
// segment named STACK, CONST = 5 defines a constant.
constexpr std::array<std::string_view, 25> kNotOperands = {
    "ENDS", "SEGMENT", "LABEL", "GROUP", "EQU",   "=",      "PROC",  "ENDP",    "MACRO",
    "ENDM", "STRUC",   "STRUCT", "DB",   "DW",    "DD",     "DQ",    "DT",      "BYTE",
    "WORD", "DWORD",   "SBYTE", "SWORD", "SDWORD", "TEXTEQU", "RECORD",
};

bool is_not_operand(std::string_view word)
{
    for (std::string_view w : kNotOperands)
        if (equals_ignore_case(word, w)) return true;
    return false;
}

// What a line's first word makes of it.
struct Spelled {
    Directive directive = Directive::accepted;
    std::optional<SimplifiedSegment> segment;  // for Directive::segment
    bool takes_operand = false;
};

std::optional<Spelled> spelled_segment(std::string_view word)
{
    if (const auto kind = simplified_segment_of(word)) {
        // .CODE, .FARDATA and .STACK (and CODESEG...) take a name or a size; CONST and DATASEG none.
        const bool operand = *kind == SimplifiedSegment::code || *kind == SimplifiedSegment::stack ||
                             *kind == SimplifiedSegment::far_data ||
                             *kind == SimplifiedSegment::far_data_uninitialised;
        return Spelled{Directive::segment, kind, operand};
    }
    return std::nullopt;
}

std::optional<Spelled> spelled_directive(std::string_view word)
{
    if (!kDirectiveShapes.may_hold(word)) return spelled_segment(word);
    for (const auto& d : kDirectives)
        if (equals_ignore_case(word, d.word)) return Spelled{d.directive, std::nullopt, d.takes_operand};
    return spelled_segment(word);
}

// The directive a line is, when it is one, from its first two words: a dotted word always; a
// TASM word alone, or with an operand where it takes one.
std::optional<Spelled> directive_of(std::string_view first, std::string_view second)
{
    if (!may_be_directive(first)) return std::nullopt;
    const auto spelled = spelled_directive(first);
    if (!spelled || first[0] == '.' || second.empty()) return spelled;
    if (!spelled->takes_operand || is_not_operand(second)) return std::nullopt;
    return spelled;
}

std::string operand_of(const std::string& line)
{
    const size_t blank = line.find(' ');
    return blank == std::string::npos ? "" : trim(line.substr(blank + 1));
}

bool origin_given(const PreprocessContext& st)
{
    for (const std::string& entry : st.precompiled_lines)
        if (starts_with(entry, "ORG ")) return true;
    return false;
}

// .MODEL name [, language] [, stack]: the output type follows from the model.
SegmentLine model_directive(PreprocessContext& st, std::string& line, int32_t i)
{
    std::string words = operand_of(line);
    for (char& c : words)
        if (c == ',') c = ' ';
    const std::string name(blank_word(words, 0));
    const auto model = model_named(name);
    if (!model) {
        addErr(st, i,
               (name.empty() ? std::string("The memory model is missing") : "Unknown memory model: " + name) +
                   (equals_ignore_case(name, "FLAT") ? " (it is for 32-bit programs)" : "") +
                   "; 16-bit DOS programs use TINY, SMALL, COMPACT, MEDIUM, LARGE or HUGE.");
        line.clear();
        return SegmentLine::kept;
    }
    SegmentLayout& layout = st.layout;
    layout.model = *model;
    if (*model == MemoryModel::tiny) {
        line = "#MAKE_COM#";
        return SegmentLine::output_type;
    }
    any_blank_word(words, [&](std::string_view w) {
        if (equals_ignore_case(w, "FARSTACK")) layout.far_stack = true;
        if (is_language_type(w)) layout.language = to_upper(std::string(w));
        return false;
    });
    define_model_segments(layout);
    for (const LayoutSegment& s : layout.segments) add_layout_name(st, s.name);
    for (const char* name : {"DGROUP", "@DATA", "@CODE"}) add_layout_name(st, name);
    line = "#MAKE_EXE#";
    return SegmentLine::output_type;
}

// A segment of the layout: its names become segment names, the line stays for the passes.
void layout_segment(PreprocessContext& st, std::string& line, SimplifiedSegment kind, const std::string& operand)
{
    SegmentLayout& layout = st.layout;
    const LayoutSegment& s = layout.segments[size_t(add_segment(layout, simplified_segment(layout, kind, operand)))];
    add_layout_name(st, s.name);
    if (kind == SimplifiedSegment::stack) add_layout_name(st, "@STACK");
    if (kind == SimplifiedSegment::far_data) add_layout_name(st, "@FARDATA");
    if (kind == SimplifiedSegment::far_data_uninitialised) add_layout_name(st, "@FARDATA?");
    // One spelling for the passes; the stack's size is 1024 bytes when not given.
    static constexpr std::array<std::string_view, 7> kDotted = {".CODE",     ".DATA",     ".DATA?", ".CONST",
                                                                ".FARDATA", ".FARDATA?", ".STACK"};
    line = std::string(kDotted[size_t(kind)]);
    if (!operand.empty()) line += " " + operand;
    else if (kind == SimplifiedSegment::stack) line += " 1024";
}

// The simplified segments of a COM program, code and data in one segment.
SegmentLine com_segment(PreprocessContext& st, std::string& line, SimplifiedSegment kind, int32_t i,
                        std::vector<std::string>& more)
{
    switch (kind) {
    case SimplifiedSegment::code: line = kAfterData; break;
    case SimplifiedSegment::stack: line.clear(); break;
    case SimplifiedSegment::far_data:
    case SimplifiedSegment::far_data_uninitialised:
        addErr(st, i, "Far data needs .MODEL SMALL or larger: a COM program has one segment.");
        line.clear();
        break;
    default:
        // Data written before the tiny model's ORG 100h: the program starts at 100h all the same.
        if (st.layout.model == MemoryModel::tiny && !origin_given(st)) {
            st.layout.com_origin_placed = true;
            more = {std::string(kComOrigin), std::string(kOverData)};
            return SegmentLine::expanded;
        }
        line = kOverData;
    }
    return SegmentLine::kept;
}

SegmentLine startup_directive(PreprocessContext& st, std::string& line)
{
    if (layout_active(st.layout)) {
        st.layout.startup = true;
        line = "@Startup: .STARTUP";
    } else if (st.layout.model == MemoryModel::tiny && !origin_given(st)) {
        st.layout.com_origin_placed = true;
        line = kComOrigin;
    } else {
        line.clear();
    }
    return SegmentLine::kept;
}

// Without a model the bare .EXIT keeps returning through INT 20h; a code goes through INT 21h.
SegmentLine exit_directive(PreprocessContext& st, std::string& line)
{
    const std::string operand = operand_of(line);
    if (!layout_active(st.layout) && operand.empty()) line = "INT 20h";
    else line = operand.empty() ? ".EXIT" : ".EXIT " + operand;
    return SegmentLine::kept;
}

// The tiny model's ORG 100h, once the scan has placed it in front of the data.
bool repeats_com_origin(const PreprocessContext& st, const std::string& line)
{
    if (!st.layout.com_origin_placed || !equals_ignore_case(blank_word(line, 0), "ORG")) return false;
    const std::string value = to_upper(operand_of(line));
    return value == "100H" || value == "0100H" || value == "256";
}

// "done: .EXIT": the code a directive generates may carry a label, written as the first word.
bool labelled_code(PreprocessContext& st, std::string& line, const LineWords& words)
{
    if (words.first.empty() || words.first.back() != ':') return false;
    const auto spelled = directive_of(words.second, {});  // both take an operand
    if (!spelled || (spelled->directive != Directive::exit && spelled->directive != Directive::startup) ||
        !is_label_line(line))
        return false;
    std::string rest = strip_label(line);
    if (spelled->directive == Directive::exit) exit_directive(st, rest);
    else startup_directive(st, rest);
    line = trim(get_label_prefix(line) + " " + rest);
    return true;
}

}  // namespace

SegmentLine rewrite_segment_line(PreprocessContext& st, std::string& line, const LineWords& words, int32_t i,
                                 std::vector<std::string>& more)
{
    const auto spelled = directive_of(words.first, words.second);
    if (!spelled) {
        if (labelled_code(st, line, words)) return SegmentLine::kept;
        if (repeats_com_origin(st, line)) line.clear();
        else if (!layout_active(st.layout) && ends_with(line, "@data")) line.replace(line.size() - 5, 5, "CS");
        return SegmentLine::kept;
    }
    switch (spelled->directive) {
    case Directive::model: return model_directive(st, line, i);
    case Directive::startup: return startup_directive(st, line);
    case Directive::exit: return exit_directive(st, line);
    case Directive::accepted: break;
    case Directive::ideal:
        addErr(st, i, "IDEAL mode is not supported: only sources in MASM mode are assembled.");
        line.clear();
        return SegmentLine::stop;
    case Directive::segment:
        if (!layout_active(st.layout)) return com_segment(st, line, *spelled->segment, i, more);
        layout_segment(st, line, *spelled->segment, operand_of(line));
        return SegmentLine::kept;
    }
    line.clear();
    return SegmentLine::kept;
}

void note_segment_line(PreprocessContext& st, const std::string& line)
{
    add_segment_name(st, get_word_quoted(line, 0, " "));
    if (!layout_active(st.layout)) return;
    LayoutSegment s = explicit_segment(line);
    const auto& members = st.layout.group_members;
    s.in_dgroup = s.in_dgroup || std::find(members.begin(), members.end(), s.name) != members.end();
    add_segment(st.layout, std::move(s));
}

void note_groups(PreprocessContext& st)
{
    SegmentLayout& layout = st.layout;
    for (size_t i = 0; i < st.source_lines.size(); ++i) {
        const std::string_view line = before_comment(untabbed(st.line_buffer, st.source_lines[i]));
        if (!equals_ignore_case(blank_word(line, 1), "GROUP")) continue;
        const std::string name = to_upper(std::string(blank_word(line, 0)));
        if (!layout.group_name.empty() && layout.group_name != name) {
            addErr(st, int32_t(i), "Only one GROUP is laid out here (" + layout.group_name + "): " + std::string(line));
            continue;
        }
        layout.group_name = name;
        const std::string_view group = blank_word(line, 1);
        for (std::string_view member : list_items(line.substr(size_t(group.data() - line.data()) + group.size())))
            layout.group_members.push_back(to_upper(std::string(trim_view(member))));
    }
    if (layout.group_name.empty()) return;
    for (const char* alias : {layout.group_name.c_str(), "DGROUP"}) add_layout_name(st, alias);
}
