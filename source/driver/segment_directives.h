#pragma once
// The passes' side of a memory model: the segments that the simplified directives and the
// SEGMENT lines open, .STACK, .STARTUP and .EXIT, and the layout carried from pass to pass.
#include <cstdint>
#include <string>

struct AsmState;

// Before a pass: the segments placed from the sizes the last one measured, none of them open,
// and their names (and DGROUP's, @DATA's...) first in the symbol table.
void start_layout_pass(AsmState& st);
// After a pass: the sizes it measured, also as the segment sizes list; true when they differ
// from those the pass was placed with, so that another pass must place them again.
bool finish_layout_pass(AsmState& st);
// .CODE, .DATA, .DATA?, .CONST, .FARDATA, .STACK, .STARTUP and .EXIT as the scan leaves them;
// false for any other line.
bool run_segment_directive(AsmState& st, const std::string& line);
// A SEGMENT or ENDS line of a program with a model: the segment reopens where it stopped.
void open_explicit_segment(AsmState& st, const std::string& line);
void close_explicit_segment(AsmState& st, const std::string& line);
// The location ORG gives: the offset in the open segment of a program with a model.
int32_t origin_location(const AsmState& st, int16_t value);
