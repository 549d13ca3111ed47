#pragma once
// Data lines as the directive scan meets them.
#include <cstdint>
#include <string>

struct PreprocessContext;

// The data line i of the source: a list that ends with a comma goes on in the next source
// lines, which are taken in and left empty (so the lines keep their numbers), as long as they
// hold items rather than a statement of their own. Its DUP groups are checked (errors at i).
std::string scan_data_line(PreprocessContext& st, std::string line, int32_t i);
