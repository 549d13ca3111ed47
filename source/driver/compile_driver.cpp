#include "driver/compile_driver.h"

#include <chrono>
#include <exception>

#include "driver/asm_state.h"
#include "driver/directive_lines.h"
#include "driver/line_results.h"
#include "driver/output_stage.h"
#include "driver/segment_directives.h"
#include "driver/source_spans.h"
#include "driver/structure.h"
#include "driver/symbol_scan.h"
#include "encoding/dispatch.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/segment_values.h"
#include "numbers/expression.h"
#include "output/data_definitions.h"
#include "platform/editor.h"
#include "platform/host.h"
#include "preprocess/data_directives.h"
#include "preprocess/preprocess.h"
#include "settings/translations.h"

namespace {
constexpr int kMaxPasses = 50;
constexpr int kMaxMacroRuns = 500;

enum class Outcome { finished, aborted };

void abort_compilation(AsmState& st)
{
    st.host.stop_precompile_animation();
    showErrorBuffer(st);
    click_on_error_message(st, 0);
    st.compiling = false;
    st.host.show_empty_progress_bar();
}

void start_compilation(AsmState& st)
{
    st.output_path.clear();
    st.source_spans.clear();
    st.org_100h_seen = false;
    st.org_7C00h_seen = false;
    st.host.set_handoff_enabled(false);
    st.host.show_precompile_animation();
    st.host.set_current_line("");
    clearStatus(st);
    clear_error_buffer_and_text(st);
    st.editor.clear_error_marks();
    st.compiling = true;
    st.host.show_status_window();
    st.host.set_current_line(cMT(st, "Precompiling... Please wait"));
    st.host.process_events();
    init_structure_state(st);
}

Outcome precompile(AsmState& st)
{
    split_source_lines(st);
    if (!st.compiling || !expand_includes(st)) return Outcome::aborted;
    build_EQU_Table(st);
    st.macros_expanded = false;
    precompile_source(st);
    for (int runs = 0; st.macros_expanded;) {
        if (!st.compiling) return Outcome::aborted;
        st.macros_expanded = false;
        expand_macro_calls(st);
        st.host.process_events();
        if (++runs > kMaxMacroRuns) {
            addErr(st, st.current_line, "Recursive MACRO definition is over " + std::to_string(kMaxMacroRuns));
            return Outcome::aborted;
        }
    }
    if (!st.compiling) return Outcome::aborted;
    walk_directives(st);
    build_primary_symbol_table(st);
    showErrorBuffer(st);
    return st.error_list.empty() ? Outcome::finished : Outcome::aborted;
}

// Every repeat prefix starts with REP, so other lines skip the heads compile_REP_prefix compares.
bool repeat_prefix(AsmState& st, const std::string& line)
{
    if (!starts_with(line, "REP")) return false;
    // The prefix tests compare at most six characters; a longer line can equal none of the bare prefixes.
    std::string whole = to_upper(line.substr(0, 7));
    return compile_REP_prefix(st, whole.substr(0, 4), whole.substr(0, 5), whole.substr(0, 6), whole);
}

void compile_ORG(AsmState& st, const std::string& line)
{
    int16_t value = evalExpr(st, split_word(st, line, 1, " ", false));
    st.location_counter = origin_location(st, value);
    ++st.location_reads;  // the line sets the location rather than moving it on
    st.org_wrap_base = value < 0 && !layout_active(st.layout) ? 0x10000 : 0;
    if (value == 256) st.org_100h_seen = true;
    if (value == 31744) st.org_7C00h_seen = true;
}

// Handles a line in the driver's own chain; true when `rest`, what follows a label or a
// prefix, is to be dispatched in turn.
bool dispatch_once(AsmState& st, const std::string& line, std::string& rest)
{
    if (line.empty() || compile_instruction(st, line)) return false;
    if (is_label_line(line)) {
        std::string unindented = line.substr(line.find_first_not_of(' '));
        if (!emit_segment_override(st, unindented)) define_label(st, unindented);
        if (line.back() == ':') return false;
        rest = trim(line.substr(line.find(':') + 1));
        return true;
    }
    if (repeat_prefix(st, line)) {
        auto blank = line.find(' ');
        if (blank == std::string::npos) return false;
        rest = trim(line.substr(blank + 1));
        return true;
    }
    const LineWords words = line_words(line);
    if (words.proc) define_PROC(st, line);
    else if (words.endp) end_PROC(st, line);
    else if (words.segment) define_SEGMENT(st, line);
    else if (words.ends) end_SEGMENT(st, line);
    else if (compile_NO_OPERAND(st, line)) {
    } else if (const DataDirective data = data_directive(line, words)) process_data(st, line, data);
    else if (assemble_directive_line(st, line, words)) {
    } else if (starts_with(line, "ASSUME ")) addStatus(st, "WARNING: ASSUME directive not supported (ignored).");
    else if (starts_with(line, "ORG ")) compile_ORG(st, line);
    else if (run_segment_directive(st, line)) {
    } else
        addErr(st, st.current_line,
               cMT(st, "Illegal instruction:") + " " + line + " " + cMT(st, "or wrong parameters."));
    return false;
}

// Offsets are 16 bits: code or data past FFFFh of their segment would wrap around to its
// start and every label beyond would point elsewhere, so this is an error, not a silent wrap.
void check_segment_limit(AsmState& st)
{
    if (st.segment_overflow_reported) return;
    int64_t address = int64_t(st.location_counter) - st.segment_start + st.org_wrap_base;
    if (address <= 0x10000) return;
    st.segment_overflow_reported = true;
    std::string name = st.segment_name.empty() ? "(NOSEG)" : st.segment_name;
    addErr(st, st.current_line, cMT(st, "The segment is over 64K, its offsets pass FFFFh:") + " " + name);
}

// Seconds with whole milliseconds in the shortest decimal form: 0.047, 2, 1.5.
std::string elapsed_text(std::chrono::steady_clock::time_point start)
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000) {
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

Outcome run_pass(AsmState& st, int pass, LineResults& results)
{
    st.pass_number = pass;
    st.host.set_pass_label(cMT(st, "Pass #") + " " + std::to_string(pass));
    reset_output(st);
    if (!st.compiling) return Outcome::aborted;
    clear_error_buffer_and_text(st);
    st.relocation_table.clear();
    st.listing.clear();
    st.listing.reserve(st.precompiled_lines.size());
    st.current_line = 0;
    st.location_counter = 0;
    st.org_wrap_base = 0;
    st.segment_overflow_reported = false;
    start_layout_pass(st);
    st.host.show_empty_progress_bar();
    results.start_pass();
    for (size_t i = 0; i < st.precompiled_lines.size(); ++i) {
        if (!st.compiling) return Outcome::aborted;
        st.current_line = int32_t(i);
        const std::string& line = st.precompiled_lines[i];
        st.host.set_pass_line(long(i + 1), line);
        st.host.process_events();
        ListingLine where{st.location_counter, st.output_count, 0};
        if (st.reuse_line_results) {
            results.run(st, i, line, dispatch_line);
        } else {
            st.fixups.clear();  // only the line results take them
            dispatch_line(st, line);
        }
        check_segment_limit(st);
        where.byte_count = st.output_count - where.first_byte;
        st.listing.push_back(where);
        if (st.operand_tests.failed()) {
            st.operand_tests.clear_failed();
            addErr(st, st.current_line, cannot_evaluate_message(st, line, "Overflow! - cannot be evaluated."));
        }
        st.host.updatePROGRESS(st.progress_step);
    }
    return Outcome::finished;
}

void report_after_passes(AsmState& st, int passes, std::chrono::steady_clock::time_point start)
{
    if (!st.proc_name.empty()) addErr(st, st.proc_line, "No ENDP for: " + st.proc_name);
    if (st.segment_name != "(NOSEG)" && !st.segment_name.empty())
        addErr(st, int32_t(st.precompiled_lines.size()), "No ENDS for: " + st.segment_name);
    addStatus(st,
              "Compiled in " + std::to_string(passes) + " passes. Time spent: " + elapsed_text(start) + " seconds.");
    st.host.set_current_line("");
    st.host.set_pass_label("");
    if (st.output_count < 1 && !st.line_map.empty())
        addErr(st, st.line_map.back().first, cMT(st, "Not enough instructions, cannot generate machine code!"));
    showErrorBuffer(st);
    st.host.show_full_progress_bar();
    st.compiling = false;
}

void compile_unguarded(AsmState& st, bool& save_without_asking)
{
    start_compilation(st);
    if (precompile(st) == Outcome::aborted) return abort_compilation(st);

    size_t n = st.precompiled_lines.size();
    // Not rounded down to whole units: a long program would get a step of 0 and no progress.
    st.progress_step = n > 0 ? st.host.progress_usable_width() / float(n) : 0;
    auto start = std::chrono::steady_clock::now();
    clear_current_symbols(st);
    st.segment_sizes.clear();
    st.host.stop_precompile_animation();

    LineResults results(n);
    int pass = 1;
    for (;; ++pass) {
        const uint64_t count_reads = st.operand_tests.count_reads();
        if (run_pass(st, pass, results) == Outcome::aborted) return abort_compilation(st);
        const bool layout_moved = finish_layout_pass(st);
        // Item counts read from the first scan's table were still unknown.
        const bool items_read = st.operand_tests.count_reads() != count_reads;
        if ((symbol_tables_equal(st, items_read) && !layout_moved) || pass == kMaxPasses) break;
        promote_symbols(st);
        clear_current_symbols(st);
        st.segment_sizes.clear();
    }
    report_after_passes(st, pass, start);
    if (st.record_spans) st.source_spans = make_source_spans(st);
    if (!st.error_list.empty()) {
        addStatus(st, cMT(st, "file NOT built, there are errors!"));
        st.host.show_empty_progress_bar();
        click_on_error_message(st, 0);
        return;
    }
    if (st.write_output) run_output_stage(st, save_without_asking);
}

void dispatch_resolved(AsmState& st, const std::string& line)
{
    // Iterative, so a line of many prefixes or labels cannot exhaust the stack. While another
    // label or prefix follows, each is handled with the text up to the next colon only, so a
    // chain of them costs its length, not its length squared; the rest is copied once.
    std::string_view remaining = line;
    std::string window, rest, current;
    for (;;) {
        const size_t colon = remaining.find(':');
        const size_t next_colon = colon == std::string_view::npos ? colon : remaining.find(':', colon + 1);
        // A mnemonic has no colon, so the text up to the first one settles whether an instruction
        // starts here; the whole rest would be read again for every label of L0:L1:L2:...
        if (next_colon == std::string_view::npos || !is_label_line(remaining) ||
            is_instruction(remaining.substr(0, colon + 1)))
            break;
        window.assign(remaining.substr(0, next_colon));
        if (!dispatch_once(st, window, rest)) return;
        remaining = trim_view(remaining.substr(colon + 1));
    }
    const bool whole = remaining.size() == line.size();
    if (!whole) current.assign(remaining);
    for (const std::string* next = whole ? &line : &current; dispatch_once(st, *next, rest); next = &current)
        current.swap(rest);
}

}  // namespace

void dispatch_line(AsmState& st, const std::string& line)
{
    if (!st.layout.seg_operators && st.segment_names.empty()) return dispatch_resolved(st, line);
    std::string resolved;
    dispatch_resolved(st, resolve_segment_operators(st, line, resolved) ? resolved : line);
}

void compile_source(AsmState& st, bool& save_without_asking)
{
    if (st.compiling) return;  // one compilation at a time: they share this state
    st.operand_tests.clear_failed();
    if (st.editor.text().empty()) {
        st.host.mbox(cMT(st, "No code to compile!"));
        return;
    }
    try {
        compile_unguarded(st, save_without_asking);
    } catch (const std::exception& e) {
        st.host.stop_precompile_animation();
        addErr(st, st.current_line, cMT(st, "Compiler error:") + " " + e.what());
        addErr(st, st.current_line,
               cMT(st, "Please report this problem to") + " " + st.support_email + " " +
                   cMT(st, "(right click to copy to clipboard)"));
        showErrorBuffer(st);
        click_on_error_message(st, 0);
        st.host.show_empty_progress_bar();
        st.compiling = false;
    }
}
