#pragma once
// Data lines (DB, DW, DD and the typed forms): define the variable and emit its bytes.
#include <string>

struct PreprocessContext;
struct DataDirective;

// The line as data_directive read it: the variable (with its item counts), then the items.
void process_data(PreprocessContext& st, const std::string& line, const DataDirective& d);
void process_DB(PreprocessContext& st, const std::string& line);
void process_DW(PreprocessContext& st, const std::string& line);
// Emits the characters between the quotes of a 'string' or "string" item.
void process_byte_str(PreprocessContext& st, const std::string& item);
