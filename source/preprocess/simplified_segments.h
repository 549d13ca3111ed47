#pragma once
// The memory model and the simplified segment directives (.MODEL, .CODE, .DATA, .STACK,
// .STARTUP, .EXIT... and their spellings in TASM's MASM mode). Without a model, or with the
// tiny one, they give a COM program without segment directives: .DATA jumps over the data to
// the label .CODE places, .EXIT returns by INT 20h, @data is the code segment. With SMALL and up
// the program is an EXE whose segments the passes lay out (encoding/segment_layout.h): the scan
// collects the segments and leaves the directives, in one spelling, for the passes.
#include <cstdint>
#include <string>
#include <vector>

#include "preprocess/line_syntax.h"
#include "preprocess/preprocess_context.h"

enum class SegmentLine : uint8_t {
    kept,         // the line, perhaps rewritten, is the entry
    expanded,     // the lines of `more` are the entries
    output_type,  // the line became an output-type directive, to be scanned as one
    stop,         // refused: the scan ends here
};

// Every directive word has 4 to 11 characters and begins with a dot or one of a few letters.
inline bool may_be_directive(std::string_view word)
{
    if (word.size() < 4 || word.size() > 11) return false;
    const char c = upper_char(word[0]);
    return c == '.' || c == 'M' || c == 'S' || c == 'E' || c == 'D' || c == 'I' || c == 'C' || c == 'U' || c == 'F';
}

// Rewrites a cleaned line that is a model or simplified segment directive, or that the layout
// of a COM program rewrites; words are the line's.
SegmentLine rewrite_segment_line(PreprocessContext& st, std::string& line, const LineWords& words, int32_t i,
                                 std::vector<std::string>& more);

// The same, with the test that lets most lines go without a call.
inline SegmentLine simplify_segment_line(PreprocessContext& st, std::string& line, const LineWords& words, int32_t i,
                                         std::vector<std::string>& more)
{
    const SegmentLayout& layout = st.layout;
    const bool labelled = !words.first.empty() && words.first.back() == ':';
    const bool rewritten = layout.com_origin_placed || (!layout_active(layout) && ends_with(line, "@data"));
    if (!may_be_directive(words.first) && !(labelled && may_be_directive(words.second)) && !rewritten)
        return SegmentLine::kept;
    return rewrite_segment_line(st, line, words, i, more);
}
// A SEGMENT line: its name is a segment name, and with a model or a group its segment joins the
// layout, in DGROUP when the group names it.
void note_segment_line(PreprocessContext& st, const std::string& line);
// The source's GROUP lines (name GROUP seg, ...), read before the scan since a group may be
// named below its segments; one group is laid out, as DGROUP. Errors name the source lines.
void note_groups(PreprocessContext& st);
// A GROUP line, which the scan leaves out.
inline bool is_group_line(const LineWords& words)
{
    return equals_ignore_case(words.second, "GROUP");
}
