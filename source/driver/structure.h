/*
 * Declares the handlers that turn structural lines into symbols; they share the open procedure and
 * segment in AsmState, which init_structure_state resets, and an end call must name what is open.
 */
#pragma once
// Labels, procedures, segments and END: their definitions in the passes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/structure_state.h"
#include "preprocess/line_syntax.h"

struct AsmState;

void define_label(AsmState& st, const std::string& line);
void define_PROC(AsmState& st, const std::string& line);
void end_PROC(AsmState& st, const std::string& line);
void define_SEGMENT(AsmState& st, const std::string& line);
void end_SEGMENT(AsmState& st, const std::string& line);
std::string get_segment_class(const std::string& line);
void init_structure_state(AsmState& st);
