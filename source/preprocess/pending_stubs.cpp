// Placeholders until the preprocessor lands: lines pass through trimmed.
#include "driver/asm_state.h"
#include "preprocess/preprocess.h"

bool expand_includes(AsmState&) { return true; }
void build_EQU_Table(AsmState& st) { st.lst_EQU.clear(); }
void precompile_source(AsmState& st)
{
    st.lst_Precompiled.clear();
    // Each source line gives exactly one entry, blank ones too, so an index means the same line in
    // both lists.
    for (auto line : st.lst_Source) {
        for (auto& c : line) if (c == '\t') c = ' ';
        auto b = line.find_first_not_of(' ');
        auto e = line.find_last_not_of(' ');
        line = b == std::string::npos ? "" : line.substr(b, e - b + 1);
        auto semi = line.find(';');
        // "MOV AX, 1 ; x" has its semicolon at 10 and its last text at 8, so 9 characters stay.
        if (semi != std::string::npos) line = line.substr(0, line.find_last_not_of(' ', semi == 0 ? 0 : semi - 1) + (semi == 0 ? 0 : 1));
        st.lst_Precompiled.push_back(line);
    }
}
void expand_macro_calls(AsmState&) {}
