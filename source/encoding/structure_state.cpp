#include "encoding/structure_state.h"

#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"

void set_entry_label(EncodingContext& st, const std::string& line)
{
    st.entry_label = split_word(st, line, 1, " ", false);
}

void clear_segment_names(StructureState& st)
{
    st.segment_names.clear();
}
void add_segment_name(StructureState& st, const std::string& name)
{
    st.segment_names.push_back(name);
}
