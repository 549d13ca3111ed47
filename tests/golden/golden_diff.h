#pragma once
// Readable differences for the golden tests: images as hex lines, texts as lines, both
// compared with a longest-common-subsequence diff so an inserted byte or message shows as
// one change rather than a shifted tail.
#include <string>
#include <vector>

// "0010: B4 09 BA ..." lines of 16 bytes, each led by its offset.
std::vector<std::string> hex_lines(const std::string& bytes);
std::vector<std::string> text_lines(const std::string& text);
// Lines only in `expected` start with "- ", lines only in `actual` with "+ ", common lines
// with "  "; empty when the two are equal.
std::string line_diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual);
