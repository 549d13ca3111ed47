#pragma once
// .DATA, .CODE, .EXIT, .STARTUP, .stack and @data: a COM program without segment directives,
// data and code sharing one segment.
#include <string>

// Turns a cleaned line into its entry, in place (a line that is none of these stays).
void simplify_segment_line(std::string& line);
