#include "driver/structure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "driver/asm_state.h"
#include "driver/diagnostics.h"
#include "driver/symbol_table.h"
#include "encoding/operand_text.h"

namespace {
enum CharKind : uint8_t { kWordChar, kBlank, kQuote };

// Blank, CR and LF separate words; a quote opens a string that keeps its blanks.
constexpr auto kCharKinds = [] {
    std::array<CharKind, 256> kinds{};
    kinds[' '] = kinds['\r'] = kinds['\n'] = kBlank;
    kinds['"'] = kinds['\''] = kQuote;
    return kinds;
}();

CharKind char_kind(char c) { return kCharKinds[static_cast<unsigned char>(c)]; }

// Calls visit(word) for each blank-separated word, quotes keeping their blanks, until it returns
// true. A word whose quote is still open at the end of the line is not visited.
template <typename Visit>
bool any_blank_word(std::string_view line, Visit visit)
{
    const size_t n = line.size();
    for (size_t i = 0;;) {
        while (i < n && char_kind(line[i]) == kBlank) ++i;
        if (i == n) return false;
        const size_t start = i;
        for (; i < n; ++i) {
            CharKind kind = char_kind(line[i]);
            if (kind == kBlank) break;
            if (kind == kQuote) {
                i = line.find(line[i], i + 1);
                if (i == std::string_view::npos) return false;
            }
        }
        if (visit(line.substr(start, i - start))) return true;
    }
}

std::string first_word(AsmState& st, const std::string& line)
{
    return split_word(st, line, 0, " ", false);
}

bool equal_ignoring_case(const std::string& a, const std::string& b)
{
    return to_upper(a) == to_upper(b);
}

std::string hex_upper(int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", uint32_t(v));
    return buf;
}
}

bool is_label_line(std::string_view line)
{
    if (line.empty() || (line[0] >= '0' && line[0] <= '9')) return false;
    bool after_blank = false;
    for (size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == ':') return true;
        if (c == ' ') after_blank = true;
        else if (after_blank) return false;
    }
    return false;
}

std::string_view untabbed(std::string& buffer, const std::string& line)
{
    if (line.find('\t') == std::string::npos) return trim_view(line);
    buffer.assign(line);
    std::replace(buffer.begin(), buffer.end(), '\t', ' ');
    return trim_view(buffer);
}

std::string_view blank_word(std::string_view line, size_t n)
{
    std::string_view found;
    any_blank_word(line, [&](std::string_view w) {
        if (n-- != 0) return false;
        found = w;
        return true;
    });
    return found;
}

LineWords line_words(std::string_view line)
{
    LineWords words;
    size_t n = 0;
    any_blank_word(line, [&](std::string_view w) {
        if (n == 0) words.first = w;
        else if (n == 1) words.second = w;
        ++n;
        words.proc = words.proc || equals_ignore_case(w, "PROC");
        words.endp = words.endp || equals_ignore_case(w, "ENDP");
        words.segment = words.segment || equals_ignore_case(w, "SEGMENT");
        words.ends = words.ends || equals_ignore_case(w, "ENDS");
        return false;
    });
    return words;
}

bool LineWords::defines(std::string_view keyword) const
{
    return equals_ignore_case(first, keyword) || equals_ignore_case(second, keyword);
}

void init_structure_state(AsmState& st)
{
    st.proc_name.clear();
    st.proc_line = 0;
    st.proc_distance.clear();
    st.segment_name = "(NOSEG)";
    st.segment_start = 0;
    st.segment_class.clear();
    st.entry_label = "-1";
}

void define_label(AsmState& st, const std::string& line)
{
    std::string name = line.substr(0, line.find(':'));
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    add_symbol(st, name, st.location_counter - st.segment_start, -1, "LABEL", st.segment_name);
}

void define_PROC(AsmState& st, const std::string& line)
{
    if (!st.proc_name.empty()) addErr(st, st.proc_line, "No ENDP for: " + st.proc_name);
    st.proc_name = first_word(st, line);
    st.proc_line = st.current_line;
    st.proc_distance = to_upper(line).find(" FAR") != std::string::npos ? "FAR" : "NEAR";
    add_symbol(st, st.proc_name, st.location_counter - st.segment_start, -1, st.proc_distance, st.segment_name);
}

void end_PROC(AsmState& st, const std::string& line)
{
    std::string w = first_word(st, line);
    if (equal_ignoring_case(w, st.proc_name)) {
        st.proc_name.clear();
        st.proc_distance.clear();
    } else if (!equal_ignoring_case(w, "ENDP")) {
        addErr(st, st.current_line, line + " - unmatched!");
    } else {
        addErr(st, st.current_line, "Add procedure name before ENDP: " + st.proc_name + " ENDP");
    }
}

std::string get_segment_class(const std::string& line)
{
    std::string cls = "NONE";
    any_blank_word(line, [&](std::string_view w) {
        if (to_upper(std::string(w)) == "STACK") {
            cls = "STACK";
            return true;
        }
        if (w[0] != '"' && w[0] != '\'') return false;
        cls = trim(to_upper(std::string(w.size() >= 2 ? w.substr(1, w.size() - 2) : std::string_view())));
        return true;
    });
    return cls;
}

void define_SEGMENT(AsmState& st, const std::string& line)
{
    if (st.segment_name != "(NOSEG)" && !st.segment_name.empty())
        addErr(st, st.current_line, "No ENDS for: " + st.segment_name);
    // Paragraph alignment: the fill bytes belong to what precedes the segment.
    while (st.location_counter % 16 != 0) {
        emit_byte(st, 0);
        ++st.location_counter;
    }
    st.segment_name = first_word(st, line);
    st.segment_class = get_segment_class(line);
    st.segment_start = st.location_counter;
    st.org_wrap_base = 0;
    int32_t paragraph = int32_t(uint32_t(st.location_counter) >> 4);
    add_symbol(st, st.segment_name, paragraph, -5, "SEGMENT", "(ITSELF)");
}

void end_SEGMENT(AsmState& st, const std::string& line)
{
    std::string w = first_word(st, line);
    if (!equal_ignoring_case(w, st.segment_name)) {
        addErr(st, st.current_line, line + " - unmatched!");
        return;
    }
    st.lst_Segment_Sizes.push_back(w + " " + hex_upper(st.location_counter - st.segment_start) + " " +
                                   st.segment_class);
    st.segment_name.clear();
}

void set_entry_label(AsmState& st, const std::string& line)
{
    st.entry_label = split_word(st, line, 1, " ", false);
}

std::string strip_label(const std::string& line)
{
    if (!is_label_line(line)) return line;
    return trim(line.substr(line.find(':') + 1));
}

std::string get_label_prefix(const std::string& line)
{
    if (!is_label_line(line)) return "";
    return trim(line.substr(0, line.find(':') + 1));
}

void clear_segment_names(AsmState& st) { st.segment_names.clear(); }
void add_segment_name(AsmState& st, const std::string& name) { st.segment_names.push_back(name); }
