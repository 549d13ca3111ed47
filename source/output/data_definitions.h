#pragma once
// DB and DW lines: define the variable and emit its bytes.
#include <string>

struct AsmState;

void process_DB(AsmState& st, const std::string& line);
void process_DW(AsmState& st, const std::string& line);
