#include "preprocess/equ.h"

#include <cctype>

#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "preprocess/equ_index.h"
#include "preprocess/line_clean.h"
#include "preprocess/preprocess.h"

namespace {
// A text that contains its own name grows with every substitution; this is where it stops.
constexpr size_t kMaxTextMacroLine = 500;
}

void build_EQU_Table(AsmState& st)
{
    st.lst_EQU.clear();
    clear_EQU_index(st);
    for (size_t i = 0; i < st.lst_Source.size(); ++i) {
        std::string_view line = untabbed(st.line_buffer, st.lst_Source[i]);
        if (!equals_ignore_case(blank_word(line, 1), "EQU")) continue;
        define_EQU(st, std::string(line), int32_t(i));
        st.lst_Source[i].clear();
    }
}

void define_EQU(AsmState& st, const std::string& line, int32_t i)
{
    std::string name = line.substr(0, line.find(' '));
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        addErr(st, i, cMT(st, "EQU cannot start with a number."));
        return;
    }
    size_t p = find_nocase(line, " EQU ");
    std::string text = p == std::string::npos ? "" : trim(line.substr(p + 5));
    std::string value = cut_comment(text);
    // A text equal to the name, also once its comment is cut, would be replaced by itself forever.
    if (to_upper(text) == to_upper(name) || to_upper(value) == to_upper(name)) {
        addErr(st, i, "Recursive definition not allowed for EQU: " + text);
        return;
    }
    st.lst_EQU.push_back(name + " " + value);
}

void expand_text_macros(AsmState& st, std::string& result)
{
    // Entries whose name is no word of the line change nothing: only the others are applied,
    // still in definition order, each to the line as the earlier ones left it.
    for (size_t k = next_EQU_entry(st, result, 0); k != std::string::npos; k = next_EQU_entry(st, result, k + 1)) {
        const std::string& entry = st.lst_EQU[k];
        size_t blank = entry.find(' ');
        std::string name = entry.substr(0, blank);
        std::string text = entry.substr(blank + 1);
        while (replace_first_word(result, name, text)) {
            if (result.size() > kMaxTextMacroLine) {
                addErr(st, st.current_line, cMT(st, "Text macro expansion exceeds maximum line length in EQU."));
                result.clear();
                return;
            }
        }
    }
}
