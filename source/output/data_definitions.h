#pragma once
// DB and DW lines: define the variable and emit its bytes.
#include <string>

struct AsmState;

void process_DB(AsmState& st, const std::string& line);
void process_DW(AsmState& st, const std::string& line);
// Emits the characters between the quotes of a 'string' or "string" item.
void process_byte_str(AsmState& st, const std::string& item);
