#pragma once
// count DUP (items) in data definitions becomes the items written count times.
#include <cstddef>
#include <cstdint>
#include <string>

struct PreprocessContext;
struct LineWords;

// Longest precompiled data line; a longer one is reported by the scan.
constexpr size_t kMaxDataLine = 1020;

// The text with its first DUP group expanded; empty after a reported error. Copies stop
// once the text is past kMaxDataLine, since such a line is reported anyway.
std::string replace_DUP(PreprocessContext& st, const std::string& text);

// A DB or DW line (its words given) with every DUP after the keyword expanded; a line past
// kMaxDataLine is reported at line i.
std::string expand_data_line(PreprocessContext& st, const std::string& line, const LineWords& words, int32_t i);
