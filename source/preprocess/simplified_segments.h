#pragma once
// .DATA, .CODE, .EXIT, .STARTUP, .stack and @data: a COM program without segment directives,
// data and code sharing one segment.
#include <string>

// The entry for a cleaned line (the line itself when it is none of these).
std::string simplified_segment_line(const std::string& line);
