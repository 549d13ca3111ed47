// Expansion of macro calls: arguments in place of parameters, LOCAL names made unique.
#include <algorithm>

#include "encoding/operand_text.h"
#include "preprocess/data_directives.h"
#include "preprocess/dup.h"
#include "preprocess/line_clean.h"
#include "preprocess/line_syntax.h"
#include "preprocess/macros.h"
#include "preprocess/preprocess.h"
#include "preprocess/preprocess_context.h"
#include "preprocess/word_substitution.h"

namespace {

// The lines from `first` on, each with the call's arguments in place of the parameters.
void substitute_parameters(PreprocessContext& st, int32_t m, std::vector<std::string>& lines, size_t first)
{
    const auto& parameters = st.macro_parameters[size_t(m)];
    for (size_t j = first; j < lines.size(); ++j) substitute_words(lines[j], parameters, st.lstVal, st.substitution_buffer);
}

// Each LOCAL line of the lines from `first` on goes; its names get the expansion's own number
// wherever they stand.
void rename_locals(PreprocessContext& st, std::vector<std::string>& lines, size_t first)
{
    for (size_t i = first; i < lines.size();) {
        if (!starts_with(lines[i], "LOCAL ")) {
            ++i;
            continue;
        }
        ++st.local_counter;
        words_from(trim_view(std::string_view(lines[i]).substr(6)), 0, false, st.local_names);
        lines.erase(lines.begin() + long(i));
        std::string suffix = "_loc" + std::to_string(st.local_counter) + "xxx";
        st.local_values.resize(st.local_names.size());
        for (size_t n = 0; n < st.local_names.size(); ++n) st.local_values[n].assign(st.local_names[n]).append(suffix);
        for (size_t j = first; j < lines.size(); ++j)
            substitute_words(lines[j], st.local_names, st.local_values, st.substitution_buffer);
    }
}

// Beside each body line from `first` on, the origin of its line in the definition, expanded at
// `caller`; LOCAL lines are left out, as rename_locals takes them out.
void record_body_origins(PreprocessContext& st, int32_t m, const std::vector<std::string>& lines, size_t first,
                         int32_t caller)
{
    LineOrigins& o = st.line_origins;
    size_t definition = size_t(st.macro_locations[size_t(m)]) + 1;
    for (size_t j = first; j < lines.size(); ++j, ++definition)
        if (!starts_with(lines[j], "LOCAL ")) o.body.push_back(expansion_origin(o, o.macro_lines[definition], caller));
}

}  // namespace

bool expand_MACRO_call(PreprocessContext& st, const std::string& line, int32_t k, const std::string& unterminated,
                       std::vector<std::string>& out, int32_t caller)
{
    const bool recording = st.line_origins.recording;
    if (recording) st.line_origins.body.clear();
    std::string prefix = get_label_prefix(line);
    std::string call = strip_label(line);
    words_from(call, 1, true, st.lstVal);
    int32_t m = get_macro_number(st, call);
    if (m < 0) {  // the label stripped twice (X: M: or M :) leaves no call: the line stays
        out.push_back(line);
        if (recording) st.line_origins.body.push_back(caller);
        return true;
    }
    int32_t end = macro_body_end(st, m);
    if (end < 0) {
        addErr(st, k, unterminated);
        showErrorBuffer(st);
        st.macros_expanded = false;
        return false;
    }
    size_t first = out.size();
    out.insert(out.end(), st.lstMacros.begin() + st.macro_locations[size_t(m)] + 1, st.lstMacros.begin() + end);
    substitute_parameters(st, m, out, first);
    if (recording) record_body_origins(st, m, out, first, caller);
    rename_locals(st, out, first);
    if (out.size() > first) out[first].insert(0, prefix);
    // The arguments are in place now, so a count or an item of DUP may come from them.
    for (size_t j = first; j < out.size(); ++j) {
        if (find_nocase(out[j], " DUP") == std::string::npos) continue;
        if (const DataDirective d = data_line_directive(out[j])) check_dup_syntax(st, out[j], d, k);
    }
    st.macros_expanded = true;
    return true;
}

void expand_macro_calls(PreprocessContext& st)
{
    st.current_line = 0;
    auto& lines = st.precompiled_lines;
    // The macro names are fixed once the scan is over, so a line that called none in the last
    // repetition calls none now: only the lines an expansion brought in are looked at again.
    // A macro calling itself then costs its new lines per repetition, not the whole source.
    auto& known = st.lines_without_calls;
    if (known.size() != lines.size()) known.assign(lines.size(), false);
    std::vector<std::string> out;
    std::vector<bool> out_known;
    out.reserve(lines.size());
    out_known.reserve(lines.size());
    // While a listing is asked for, the origins follow the lines.
    LineOrigins& o = st.line_origins;
    std::vector<int32_t> out_origins;
    auto keep_origin = [&](size_t k) {
        if (o.recording) out_origins.push_back(o.precompiled[k]);
    };
    size_t bytes = 0;
    size_t k = 0;
    RepeatNesting blocks;  // a call in a repeat block is expanded with each repetition
    for (; k < lines.size(); ++k) {
        const bool in_block = st.repeat_blocks_seen && blocks.inside(lines[k]);
        if (known[k] || in_block || get_MACRO_index(st, lines[k]) == -1) {
            bytes += lines[k].size();
            out.push_back(std::move(lines[k]));
            out_known.push_back(true);
            keep_origin(k);
            continue;
        }
        int32_t at = int32_t(out.size());
        std::vector<std::string> body;
        const int32_t caller = o.recording ? o.precompiled[k] : -1;
        if (!expand_MACRO_call(st, lines[k], at, "Unterminated inner MACRO definition!", body, caller)) break;
        if (o.recording) out_origins.insert(out_origins.end(), o.body.begin(), o.body.end());
        replace_working_line(st, at, int32_t(body.size()));
        st.current_line = at;
        for (auto& b : body) {
            bytes += b.size();
            out.push_back(std::move(b));
            out_known.push_back(false);
        }
        if (expansion_too_long(st, out.size() + lines.size() - k - 1, bytes, at)) {
            ++k;
            break;
        }
    }
    // A stopped repetition leaves the lines it did not reach as they were.
    for (; k < lines.size(); ++k) {
        out.push_back(std::move(lines[k]));
        out_known.push_back(known[k]);
        keep_origin(k);
    }
    lines = std::move(out);
    known = std::move(out_known);
    if (o.recording) o.precompiled = std::move(out_origins);
}
