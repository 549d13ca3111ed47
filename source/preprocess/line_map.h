#pragma once
// Working lines and the map from every editor line to the working lines that came from it.
#include <cstdint>
#include <string>
#include <vector>

struct LineRange {
    int32_t first = 0;
    int32_t last = 0;
};

// One record per editor line: the range of working lines that came from it. Replacements
// come in ascending order while a list is rewritten, so the shift of the records after a
// replacement is kept pending and applied as later replacements walk forward: rewriting a
// source with many macro calls stays linear.
class LineMap {
public:
    void clear();
    void append(LineRange range) { records_.push_back(range); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    LineRange operator[](size_t i) const;
    LineRange back() const { return (*this)[size() - 1]; }
    void replace(int32_t k, int32_t n);
    int32_t starting_line(int32_t lLine) const;

private:
    void settle_until(size_t end);
    size_t first_after(int32_t k) const;  // index of the first record whose first > k

    std::vector<LineRange> records_;
    size_t shift_from_ = 0;  // records from here on
    int32_t shift_ = 0;      // are off by this much
};

struct LineMapState {
    std::vector<std::string> source_lines;
    LineMap line_map;
};

struct PreprocessContext;

void split_source_lines(PreprocessContext& st);
void replace_working_line(PreprocessContext& st, int32_t k, int32_t n);
int32_t get_starting_line(const PreprocessContext& st, int32_t lLine);
void selectErrorLine(PreprocessContext& st, int32_t N);
