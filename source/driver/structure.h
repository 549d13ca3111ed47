#pragma once
// Labels, procedures, segments and END: their tests, their definitions and the state
// carried from pass to pass.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct StructureState {
    std::string proc_name;
    int32_t proc_line = 0;
    std::string proc_distance;
    std::string segment_name = "(NOSEG)";
    int32_t segment_start = 0;
    std::string segment_class;
    std::string entry_label = "-1";
    std::vector<std::string> lst_Segment_Sizes;  // "NAME SIZEHEX CLASS" per ENDS of the last pass
    std::vector<std::string> segment_names;      // first word of every SEGMENT line
};

struct AsmState;

bool is_label_line(std::string_view line);
// The line as tabs_to_blanks gives it, as a view into the line or, when it has tabs, into
// `buffer`: the scans that read every line this way keep one string for all of them.
std::string_view untabbed(std::string& buffer, const std::string& line);
// The blank-separated words of a line, quotes keeping their blanks, read in place. Compared with
// a keyword, word n (empty when the line has fewer) tells what
// to_upper(get_word_quoted(line, n, " ")) would.
std::string_view blank_word(std::string_view line, size_t n);
// What the line tests ask of the words, found in one reading of the line.
struct LineWords {
    std::string_view first, second;  // words 0 and 1
    bool proc = false, endp = false, segment = false, ends = false;  // such a word is in the line
    // Word 0 or word 1 is the data keyword (DB, DW).
    bool defines(std::string_view keyword) const;
};
LineWords line_words(std::string_view line);

void define_label(AsmState& st, const std::string& line);
void define_PROC(AsmState& st, const std::string& line);
void end_PROC(AsmState& st, const std::string& line);
void define_SEGMENT(AsmState& st, const std::string& line);
void end_SEGMENT(AsmState& st, const std::string& line);
std::string get_segment_class(const std::string& line);
void set_entry_label(AsmState& st, const std::string& line);
std::string strip_label(const std::string& line);
std::string get_label_prefix(const std::string& line);
void clear_segment_names(AsmState& st);
void add_segment_name(AsmState& st, const std::string& name);
void init_structure_state(AsmState& st);
