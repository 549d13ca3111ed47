#pragma once
// The whole compilation of the editor's text, and the dispatch of one precompiled line.
#include <string>

struct AsmState;

void compile_source(AsmState& st, bool& save_without_asking);
void dispatch_line(AsmState& st, const std::string& line);
