#pragma once
// count DUP (items) in data definitions becomes the items written count times.
#include <cstddef>
#include <string>

struct AsmState;

// Longest precompiled data line; a longer one is reported by the scan.
constexpr size_t kMaxDataLine = 1020;

// The text with its first DUP group expanded; empty after a reported error. Copies stop
// once the text is past kMaxDataLine, since such a line is reported anyway.
std::string replace_DUP(AsmState& st, const std::string& text);
