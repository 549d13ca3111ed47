#include "driver/symbol_scan.h"

#include "driver/asm_state.h"
#include "encoding/symbol_lookup.h"
#include "preprocess/data_directives.h"
#include "preprocess/directive_symbols.h"
#include "preprocess/line_syntax.h"
#include "text/word_walk.h"

namespace {
// Views into the line and literals: most lines define nothing, and build no strings for it.
struct ScannedName {
    std::string_view name;  // as written in the line
    int16_t size = 0;
    std::string_view kind;
    std::string_view segment = "(NOSEG)";
};

// What the first scan sees on one line; an empty name when the line defines nothing.
ScannedName scan_definition(const Structures& structures, MemoryModel model, std::string_view line)
{
    const LineWords words = line_words(line);
    const std::string_view first = words.first;
    if (const DataDirective d = data_directive(line, words))
        return d.named ? ScannedName{first, d.size, "VAR"} : ScannedName{};
    if (const std::optional<DirectiveSymbol> d = directive_symbol(structures, line, words.second))
        return {first, d->size, d->kind.empty() ? "LABEL" : d->kind};
    if (!is_label_line(line)) {
        if (words.proc) return {first, -1, far_procedure(line, model) ? "FAR" : "NEAR"};
        if (words.segment) return {first, -5, "SEGMENT", "(ITSELF)"};
        return {};
    }
    std::string_view name = line.substr(0, line.find(':'));
    if (equals_ignore_case(name, "CS") || equals_ignore_case(name, "DS") || equals_ignore_case(name, "ES") ||
        equals_ignore_case(name, "SS"))
        return {};
    return {name, -1, "LABEL"};
}
}  // namespace

void build_primary_symbol_table(AsmState& st)
{
    clear_primary_symbols(st);
    // With a model the segments are the layout's, named first however often a line reopens one,
    // and each name lies in the segment (or DGROUP) the passes will find it in.
    const bool laid_out = layout_active(st.layout);
    std::string_view laid_out_segment = "(NOSEG)";
    for (const auto& [name, paragraph] : layout_symbols(st.layout))
        add_primary_symbol(st, name, paragraph, -5, "SEGMENT", "(ITSELF)");
    for (size_t i = 0; i < st.precompiled_lines.size(); ++i) {
        st.current_line = int32_t(i);
        const std::string_view line = untabbed(st.line_buffer, st.precompiled_lines[i]);
        ScannedName d = scan_definition(st.structures, st.layout.model, line);
        if (const int opened = laid_out ? segment_opened_by(st.layout, line) : -1; opened >= 0)
            laid_out_segment = frame_name(st.layout, opened);
        if (laid_out && d.size != -5) d.segment = laid_out_segment;
        if (d.name.empty() || d.name == kLF || (laid_out && d.size == -5)) continue;
        std::string name(d.name);
        if (get_symbol_size(st, name) != 0) {
            addErr(st, st.current_line, cMT(st, "Duplicate declaration of:") + " " + name);
            showErrorBuffer(st);
            return;
        }
        add_primary_symbol(st, name, 0, d.size, std::string(d.kind), std::string(d.segment));
    }
}
