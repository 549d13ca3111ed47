#include "driver/source_spans.h"

#include "driver/asm_state.h"
#include "platform/editor.h"

std::vector<SourceLineSpan> make_source_spans(const AsmState& st)
{
    std::vector<SourceLineSpan> spans;
    const int32_t first_number = st.editor.first_line_number();
    for (size_t i = 0; i < st.listing.size(); ++i) {
        const ListingLine& l = st.listing[i];
        if (l.byte_count <= 0) continue;
        int32_t line = first_number + get_Starting_Line(st, int32_t(i));
        // A macro call's or an include's lines follow each other: one span for all of them.
        if (!spans.empty() && spans.back().line == line &&
            spans.back().image_offset + spans.back().length == uint32_t(l.first_byte)) {
            spans.back().length += uint32_t(l.byte_count);
            continue;
        }
        spans.push_back({uint32_t(l.first_byte), uint32_t(l.byte_count), st.source_path, line});
    }
    return spans;
}
