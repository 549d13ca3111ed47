// The macro store: definitions as the directive scan meets them, looked up by name.
#include <algorithm>

#include "encoding/operand_text.h"
#include "preprocess/line_clean.h"
#include "preprocess/line_syntax.h"
#include "preprocess/macros.h"
#include "preprocess/preprocess_context.h"
#include "text/word_walk.h"

void resetMacro(PreprocessContext& st)
{
    st.local_counter = 0;
    st.lstMacros.clear();
    st.macro_names.clear();
    st.macro_locations.clear();
    st.macro_name_index.clear();
    st.macro_first_chars.fill(false);
    st.macro_parameters.clear();
    st.macro_ends.clear();
}

void Add_MACRO_Name(PreprocessContext& st, const std::string& sName, int32_t lCurLine)
{
    if (!st.macro_name_index.emplace(sName, st.macro_names.size()).second)  // keeps the first
        addErr(st, lCurLine, cMT(st, "MACRO name already in use!"));
    st.macro_names.push_back(sName);
    if (!sName.empty()) mark_first_letter(st.macro_first_chars, sName[0]);
}

int32_t get_macro_number(const PreprocessContext& st, std::string_view line)
{
    if (st.macro_names.empty()) return -1;
    // strip_label read in place: every line of the source asks this once.
    if (is_label_line(line)) line = trim_view(line.substr(line.find(':') + 1));
    size_t b = line.find_first_not_of(' ');
    if (b == std::string_view::npos || !st.macro_first_chars[static_cast<unsigned char>(line[b])]) return -1;
    auto found = st.macro_name_index.find(line.substr(b, line.find(' ', b) - b));
    if (found == st.macro_name_index.end() || found->second >= st.macro_locations.size()) return -1;
    return int32_t(found->second);
}

int32_t get_MACRO_index(const PreprocessContext& st, const std::string& sName)
{
    int32_t m = get_macro_number(st, sName);
    return m < 0 ? -1 : st.macro_locations[size_t(m)];
}

void add_MACRO_header(PreprocessContext& st, const std::string& line, int32_t i)
{
    st.macro_locations.push_back(int32_t(st.lstMacros.size()));
    st.lstMacros.push_back(line);
    st.macro_parameters.emplace_back();
    words_from(line, 2, false, st.macro_parameters.back());
    st.macro_ends.push_back(-1);
    st.macro_repeats.reset();
    Add_MACRO_Name(st, to_upper(get_word_quoted(line, 0, " ")), i);
}

int32_t macro_body_end(PreprocessContext& st, int32_t m)
{
    // Definitions are only added to the store, so an ENDM once found stays where it is.
    int32_t& end = st.macro_ends[size_t(m)];
    if (end >= 0) return end;
    RepeatNesting blocks;  // the ENDM of a repeat block in the body ends no definition
    for (size_t j = size_t(st.macro_locations[size_t(m)]) + 1; j < st.lstMacros.size(); ++j)
        if (blocks.closes_outer(st.lstMacros[j])) return end = int32_t(j);
    return -1;
}

namespace {
// The end of the argument that starts at `i`: a quoted string keeps its blanks and commas, and
// so does text in <...>, the brackets of the outermost pair taken off.
std::string_view argument_at(std::string_view text, size_t& i)
{
    const size_t start = i;
    if (text[i] == '<') {
        int depth = 0;
        for (; i < text.size(); ++i) {
            if (text[i] == '<') ++depth;
            else if (text[i] == '>' && --depth == 0) return text.substr(start + 1, i++ - start - 1);
        }
        return text.substr(start + 1);
    }
    for (; i < text.size() && text[i] != ' ' && text[i] != ','; ++i) {
        if (text[i] != '"' && text[i] != '\'') continue;
        const size_t close = text.find(text[i], i + 1);
        if (close == std::string_view::npos) break;
        i = close;
    }
    i = std::min(i, text.size());
    return text.substr(start, i - start);
}

// words_from for the arguments of a call that holds <...>.
void bracketed_words_from(std::string_view text, size_t first, std::vector<std::string>& out)
{
    size_t n = 0;
    size_t kept = 0;
    for (size_t i = 0;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        const std::string_view word = trim_view(argument_at(text, i));
        if (n++ < first) continue;
        if (kept < out.size()) out[kept].assign(word);
        else out.emplace_back(word);
        ++kept;
    }
    out.resize(kept);
}
}  // namespace

void words_from(std::string_view text, size_t first, bool keep_quoted, std::vector<std::string>& out)
{
    if (keep_quoted && text.find('<') != std::string_view::npos) return bracketed_words_from(text, first, out);
    size_t n = 0;
    size_t kept = 0;
    for_each_split_word(text, " ,", keep_quoted, [&](std::string_view word) {
        if (n++ < first) return;
        word = trim_view(word);
        if (kept < out.size()) out[kept].assign(word);
        else out.emplace_back(word);
        ++kept;
    });
    out.resize(kept);
}

void set_expansion_bounds(PreprocessContext& st)
{
    size_t bytes = 0;
    for (const auto& line : st.source_lines) bytes += line.size();
    st.expansion_line_bound = st.source_lines.size() + kMaxExpandedLines;
    st.expansion_byte_bound = bytes + kMaxExpandedBytes;
    st.lines_without_calls.clear();  // a new scan: no line is known yet
}

bool expansion_too_long(PreprocessContext& st, size_t lines, size_t bytes, int32_t k)
{
    if (lines <= st.expansion_line_bound && bytes <= st.expansion_byte_bound) return false;
    addErr(st, k, "MACRO expansion is too long!");
    showErrorBuffer(st);
    st.macros_expanded = false;
    return true;
}
