#pragma once
// Small text helpers of the settings code: blank trimming, case folding, line splitting.
#include <string>
#include <vector>

// Removes blanks (spaces and tabs) on both sides.
std::string trim_blanks(const std::string& text);
std::string to_upper_ascii(std::string text);
// Cuts text into lines: CR LF, a lone CR, a lone LF and form feed each end a line.
// A final line end does not start an empty line.
std::vector<std::string> split_text_lines(const std::string& text);
