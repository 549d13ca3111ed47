// The directive scan: source lines in, the lines the passes assemble out.
#include "encoding/operand_text.h"
#include "encoding/segment_values.h"
#include "numbers/literals.h"
#include "platform/host.h"
#include "preprocess/comment_block.h"
#include "preprocess/data_directives.h"
#include "preprocess/data_lines.h"
#include "preprocess/directive_words.h"
#include "preprocess/line_clean.h"
#include "preprocess/line_syntax.h"
#include "preprocess/load_information.h"
#include "preprocess/macros.h"
#include "preprocess/output_directive.h"
#include "preprocess/preprocess.h"
#include "preprocess/preprocess_context.h"
#include "preprocess/register_lists.h"
#include "preprocess/simplified_segments.h"

namespace {

enum class ScanStep { Next, Stop };

struct Scan {
    PreprocessContext& st;
    size_t bytes = 0;     // characters in precompiled_lines, for the bound on macro expansion
    int32_t origin = -1;  // of the source line being read, while a listing is asked for

    void add(std::string entry)
    {
        bytes += entry.size();
        st.precompiled_lines.push_back(std::move(entry));
    }
    // The entries `more` holds in place of one line, which the line map learns as it learns a
    // macro call's.
    std::vector<std::string> more = {};
    void add_lines()
    {
        st.scan_expansions.emplace_back(int32_t(st.precompiled_lines.size()), int32_t(more.size()));
        for (auto& entry : more) add(std::move(entry));
        more.clear();
    }
    // A line has just joined the macro store.
    void add_macro_line()
    {
        if (st.line_origins.recording) st.line_origins.macro_lines.push_back(origin);
    }
};

ScanStep collect_macro_line(Scan& s, const std::string& line)
{
    PreprocessContext& st = s.st;
    if (equals_ignore_case(blank_word(line, 1), "MACRO")) return ScanStep::Stop;  // definitions do not nest
    if (!line.empty()) {
        st.layout.seg_operators = st.layout.seg_operators || mentions_seg_operator(line);
        st.lstMacros.push_back(line);
        s.add_macro_line();
    }
    s.add("");
    if (macro_definition_ends(st, line)) st.inside_macro = false;
    return ScanStep::Next;
}

ScanStep expand_call(Scan& s, const std::string& line, int32_t i)
{
    PreprocessContext& st = s.st;
    std::vector<std::string> body;
    if (!expand_MACRO_call(st, line, i, "Unterminated MACRO definition! (i_err)", body, s.origin))
        return ScanStep::Stop;
    st.scan_expansions.emplace_back(int32_t(st.precompiled_lines.size()), int32_t(body.size()));
    if (st.line_origins.recording) {
        const auto& origins = st.line_origins.body;
        st.line_origins.precompiled.insert(st.line_origins.precompiled.end(), origins.begin(), origins.end());
    }
    for (auto& b : body) s.add(std::move(b));
    return expansion_too_long(st, st.precompiled_lines.size(), s.bytes, i) ? ScanStep::Stop : ScanStep::Next;
}

void directive_line(PreprocessContext& st, const std::string& line, int32_t i)
{
    if (starts_with(line, "#MAKE_")) process_output_directive(st, line, i);
    else PROCESS_BINF_DIRECTIVE(st, line, i);
}

ScanStep scan_line(Scan& s, std::string line, int32_t i)
{
    PreprocessContext& st = s.st;
    if (apply_comment_block(st, line)) {
        s.add("");
        return ScanStep::Next;
    }
    if (st.inside_macro) return collect_macro_line(s, line);
    const LineWords words = st.layout.seg_operators ? line_words(line) : line_words_and_seg(line);
    st.layout.seg_operators = st.layout.seg_operators || words.seg;
    if (const ScanRule rule = scan_rule(st, line, words); rule != ScanRule::scan) {
        s.add(rule == ScanRule::keep ? std::move(line) : std::string());
        return ScanStep::Next;
    }
    if (data_directive(line, words)) {
        s.add(scan_data_line(st, std::move(line), i));
        return ScanStep::Next;
    }
    if (equals_ignore_case(words.second, "MACRO")) {
        add_MACRO_header(st, line, i);
        s.add_macro_line();
        st.inside_macro = true;
        s.add("");
        return ScanStep::Next;
    }
    // A call in a repeat block is expanded with each repetition.
    if (!st.macro_names.empty() && !in_repeat_block(st, line) && get_MACRO_index(st, line) != -1)
        return expand_call(s, line, i);
    if (words.segment) {
        note_segment_line(st, line);
        s.add(std::move(line));
        return ScanStep::Next;
    }
    if (starts_with(line, "END ") || equals_ignore_case(line, "END")) {
        set_entry_label(st, line);
        s.add("");
        return ScanStep::Stop;
    }
    if (!line.empty() && line[0] == '#') {
        directive_line(st, line, i);
        s.add("");
        return ScanStep::Next;
    }
    if (line.empty() || myAsc(line) < 32) {
        s.add("");
        return ScanStep::Next;
    }
    if (words.first.size() <= 4 && split_register_list(line, words.first, s.more)) {
        s.add_lines();
        return ScanStep::Next;
    }
    switch (simplify_segment_line(st, line, words, i, s.more)) {
    case SegmentLine::output_type: return scan_line(s, std::move(line), i);  // .MODEL acts as one
    case SegmentLine::expanded: s.add_lines(); return ScanStep::Next;
    case SegmentLine::stop: s.add(""); return ScanStep::Stop;
    case SegmentLine::kept: break;
    }
    s.add(std::move(line));
    return ScanStep::Next;
}

void start_scan(PreprocessContext& st)
{
    reset_binf(st);
    st.precompiled_lines.clear();
    st.precompiled_lines.reserve(st.source_lines.size());  // an entry for each line, more for macros
    clear_segment_names(st);
    st.layout = SegmentLayout{};
    resetMacro(st);
    st.output_directive_line = -1;
    st.output_directive_text.clear();
    st.comment_delimiter = 0;
    st.inside_macro = false;
    st.scan_expansions.clear();
    reset_directive_state(st);
    set_expansion_bounds(st);
    st.line_origins.precompiled.clear();
    st.line_origins.macro_lines.clear();
}

void end_scan(PreprocessContext& st, int32_t stopped_at)
{
    for (const auto& [k, n] : st.scan_expansions) replace_working_line(st, k, n);
    if (st.inside_macro) {
        addErr(st, stopped_at, "Unterminated MACRO definition!");
        showErrorBuffer(st);
    }
    if (st.comment_delimiter) {
        addErr(st, stopped_at, "Unterminated COMMENT block!");
        showErrorBuffer(st);
    }
}

}  // namespace

void precompile_source(PreprocessContext& st)
{
    start_scan(st);
    Scan s{st};
    int32_t i = 0;
    for (; size_t(i) < st.source_lines.size() && st.compiling; ++i) {
        st.current_line = i;
        if (st.line_origins.recording) s.origin = st.line_origins.source[size_t(i)];
        // The scan is the last to read a source line: its text moves on into the entry.
        const ScanStep step = scan_line(s, clean_line(st, std::move(st.source_lines[size_t(i)])), i);
        // The entries of the line come from it, unless an expansion gave them their own origins.
        if (st.line_origins.recording) st.line_origins.precompiled.resize(st.precompiled_lines.size(), s.origin);
        if (step == ScanStep::Stop) break;
        st.host.process_events();
    }
    end_scan(st, i);
    // From here on errors name working lines.
    st.line_origins.error_lines = ErrorLines::precompiled;
}
