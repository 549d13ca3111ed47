#pragma once
// DB and DW lines: define the variable and emit its bytes.
#include <string>

struct PreprocessContext;

void process_DB(PreprocessContext& st, const std::string& line);
void process_DW(PreprocessContext& st, const std::string& line);
// Emits the characters between the quotes of a 'string' or "string" item.
void process_byte_str(PreprocessContext& st, const std::string& item);
