#include "driver/source_spans.h"

#include <algorithm>

#include "driver/asm_state.h"
#include "platform/editor.h"

namespace {
// Where a line's bytes lie in the image: in order, or where a memory model's layout put them.
uint32_t image_offset(const AsmState& st, const ListingLine& l)
{
    return uint32_t(layout_active(st.layout) ? l.address : l.first_byte);
}
}  // namespace

std::vector<SourceLineSpan> make_source_spans(const AsmState& st)
{
    std::vector<SourceLineSpan> spans;
    spans.reserve(st.listing.size());
    const int32_t first_number = st.editor.first_line_number();
    // The line map's records ascend with the working lines, so one walk pairs them.
    for (size_t k = 0; k < st.line_map.size(); ++k) {
        const LineRange r = st.line_map[k];
        const int32_t line = first_number + int32_t(k);
        for (int32_t i = std::max(r.first, 0); i <= r.last && size_t(i) < st.listing.size(); ++i) {
            const ListingLine& l = st.listing[size_t(i)];
            if (l.byte_count <= 0) continue;
            // A macro call's or an include's lines follow each other: one span for all of them.
            if (!spans.empty() && spans.back().line == line &&
                spans.back().image_offset + spans.back().length == image_offset(st, l)) {
                spans.back().length += uint32_t(l.byte_count);
                continue;
            }
            spans.push_back({image_offset(st, l), uint32_t(l.byte_count), st.source_path, line});
        }
    }
    // The layout puts the code before the data written above it.
    if (layout_active(st.layout))
        std::stable_sort(spans.begin(), spans.end(),
                         [](const SourceLineSpan& a, const SourceLineSpan& b) { return a.image_offset < b.image_offset; });
    return spans;
}
