// The macro store: definitions as the directive scan meets them, looked up by name.
#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "preprocess/macros.h"

void resetMacro(AsmState& st)
{
    st.local_counter = 0;
    st.lstMacros.clear();
    st.lstMacro_Names.clear();
    st.lstMacro_Locations.clear();
    st.macro_name_index.clear();
    st.macro_names_upper.clear();
}

void Add_MACRO_Name(AsmState& st, const std::string& sName, int32_t lCurLine)
{
    if (!st.macro_names_upper.insert(to_upper(sName)).second)
        addErr(st, lCurLine, cMT(st, "MACRO name already in use!"));
    st.macro_name_index.emplace(sName, st.lstMacro_Names.size());  // keeps the first
    st.lstMacro_Names.push_back(sName);
}

int32_t get_MACRO_index(const AsmState& st, const std::string& sName)
{
    if (st.lstMacro_Names.empty()) return -1;
    // strip_label read in place: every line of the source asks this once.
    std::string_view line = sName;
    if (is_label_line(line)) line = trim_view(line.substr(line.find(':') + 1));
    size_t b = line.find_first_not_of(' ');
    if (b == std::string_view::npos) return -1;
    std::string word = to_upper(std::string(line.substr(b, line.find(' ', b) - b)));
    auto found = st.macro_name_index.find(word);
    if (found == st.macro_name_index.end() || found->second >= st.lstMacro_Locations.size()) return -1;
    return st.lstMacro_Locations[found->second];
}

void add_MACRO_header(AsmState& st, const std::string& line, int32_t i)
{
    st.lstMacro_Locations.push_back(int32_t(st.lstMacros.size()));
    st.lstMacros.push_back(line);
    Add_MACRO_Name(st, to_upper(get_word_quoted(line, 0, " ")), i);
}

void set_expansion_bounds(AsmState& st)
{
    size_t bytes = 0;
    for (const auto& line : st.lst_Source) bytes += line.size();
    st.expansion_line_bound = st.lst_Source.size() + kMaxExpandedLines;
    st.expansion_byte_bound = bytes + kMaxExpandedBytes;
    st.lines_without_calls.clear();  // a new scan: no line is known yet
}

bool expansion_too_long(AsmState& st, size_t lines, size_t bytes, int32_t k)
{
    if (lines <= st.expansion_line_bound && bytes <= st.expansion_byte_bound) return false;
    addErr(st, k, "MACRO expansion is too long!");
    showErrorBuffer(st);
    st.macros_expanded = false;
    return true;
}
