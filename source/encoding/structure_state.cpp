/*
 * Maintains the entry label and the list of segment names in the state carried between passes.
 */
#include "encoding/structure_state.h"

#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"

void set_entry_label(EncodingContext& st, const std::string& line)
{
    // The code .STARTUP generates is where the program starts, whatever END names.
    st.entry_label = st.layout.startup ? "@Startup" : split_word(st, line, 1, " ", false);
}

void clear_segment_names(StructureState& st)
{
    st.segment_names.clear();
}
void add_segment_name(StructureState& st, const std::string& name)
{
    st.segment_names.push_back(name);
}

void add_layout_name(StructureState& st, const std::string& name)
{
    // Compared without regard to case, so a layout name already listed by its SEGMENT line is not
    // repeated; add_segment_name makes no such check.
    for (const std::string& known : st.segment_names)
        if (equals_ignore_case(known, name)) return;
    st.segment_names.push_back(name);
}
