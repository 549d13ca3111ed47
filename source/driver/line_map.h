#pragma once
// Working lines and the map from every editor line to the working lines that came from it.
#include <cstdint>
#include <string>
#include <vector>

struct LineRange {
    int32_t first = 0;
    int32_t last = 0;
};

struct LineMapState {
    std::vector<std::string> lst_Source;
    std::vector<LineRange> line_map;
};

struct AsmState;

void split_source_lines(AsmState& st);
void replace_working_line(AsmState& st, int32_t k, int32_t n);
int32_t get_Starting_Line(const AsmState& st, int32_t lLine);
void selectErrorLine(AsmState& st, int32_t N);
