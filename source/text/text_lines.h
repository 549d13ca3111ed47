#pragma once
// Cutting a text file's contents into lines.
#include <string>
#include <vector>

// Cuts text into lines: CR LF, a lone CR, a lone LF and form feed each end a line.
// A final line end does not start an empty line.
std::vector<std::string> split_text_lines(const std::string& text);
