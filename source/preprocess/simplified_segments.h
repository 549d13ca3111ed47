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

struct PreprocessContext;

enum class SegmentLine : uint8_t {
    kept,         // the line, perhaps rewritten, is the entry
    expanded,     // the lines of `more` are the entries
    output_type,  // the line became an output-type directive, to be scanned as one
    stop,         // refused: the scan ends here
};

// Rewrites a cleaned line that is a model or simplified segment directive.
SegmentLine simplify_segment_line(PreprocessContext& st, std::string& line, int32_t i, std::vector<std::string>& more);
// A SEGMENT line: its name is a segment name, and with a model its segment joins the layout.
void note_segment_line(PreprocessContext& st, const std::string& line);
