/*
 * Sets the output type from a directive line and reports a later one that differs. The first type
 * stays in force after a clash. output_directive_line carries the state: -1 for none yet, a line
 * index, or the conflict mark.
 */
#include "preprocess/output_directive.h"

#include "encoding/operand_text.h"
#include "preprocess/preprocess_context.h"

namespace {
// Stands in place of the line index after a clash, so the next clash does not report the first
// directive again.
constexpr int32_t kConflictReported = -255;

struct OutputDirective {
    const char* text;
    int type;
};
const OutputDirective kDirectives[] = {
    {"#MAKE_COM#", 0},
    {"#MAKE_EXE#", 1},
    {"#MAKE_BIN#", 2},
    {"#MAKE_BOOT#", 3},
};
}  // namespace

void process_output_directive(PreprocessContext& st, const std::string& line, int32_t i)
{
    std::string upper = to_upper(line);
    if (st.output_directive_line != -1 && upper != to_upper(st.output_directive_text)) {
        if (st.output_directive_line != kConflictReported)
            addErr(st, st.output_directive_line, "First Output type directive");
        addErr(st, i, "Output type is set here again!");
        st.output_directive_line = kConflictReported;
        return;
    }
    st.output_directive_text = line;
    for (const auto& d : kDirectives) {
        if (upper != d.text) continue;
        st.output_type = d.type;
        st.output_directive_line = i;
        if (d.type == 2) st.binf_wanted = true;
        return;
    }
    addErr(st, i, "Wrong Output Type: " + line);
}
