#pragma once
// The shape of a source line: labels and the keywords the line tests look for.
#include <string>
#include <string_view>

bool is_label_line(std::string_view line);
// What the line tests ask of the words, found in one reading of the line.
struct LineWords {
    std::string_view first, second;                                  // words 0 and 1
    bool proc = false, endp = false, segment = false, ends = false;  // such a word is in the line
    bool seg = false;  // line_words_and_seg: a word ends in SEG, so the line may hold the SEG operator
    // Word 0 or word 1 is the data keyword (DB, DW).
    bool defines(std::string_view keyword) const;
};
LineWords line_words(std::string_view line);
LineWords line_words_and_seg(std::string_view line);
std::string strip_label(const std::string& line);
std::string get_label_prefix(const std::string& line);
