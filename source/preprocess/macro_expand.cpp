// Expansion of macro calls: arguments in place of parameters, LOCAL names made unique.
#include <algorithm>

#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "preprocess/line_clean.h"
#include "preprocess/macros.h"
#include "preprocess/preprocess.h"

namespace {

// Words from `first` on, trimmed, split at blanks and commas.
std::vector<std::string> words_from(const std::string& text, size_t first, bool keep_quoted)
{
    auto words = all_words(text, " ,", keep_quoted);
    words.erase(words.begin(), words.begin() + long(std::min(first, words.size())));
    for (auto& w : words) w = trim(w);
    return words;
}

void substitute_parameters(AsmState& st)
{
    for (auto& line : st.lstCurrent)
        for (size_t n = 0; n < st.lstParameters.size(); ++n)
            replace_first_word(line, st.lstParameters[n], n < st.lstVal.size() ? st.lstVal[n] : "");
}

void rename_locals(AsmState& st)
{
    auto& body = st.lstCurrent;
    for (size_t i = 0; i < body.size();) {
        if (!starts_with(body[i], "LOCAL ")) {
            ++i;
            continue;
        }
        ++st.local_counter;
        std::string names = trim(body[i].substr(6));
        body.erase(body.begin() + long(i));
        std::string suffix = "_loc" + std::to_string(st.local_counter) + "xxx";
        for (const auto& name : words_from(names, 0, false))
            for (auto& line : body) replace_first_word(line, name, name + suffix);
    }
}

}  // namespace

void prepare_MACRO_CODE(AsmState& st)
{
    substitute_parameters(st);
    rename_locals(st);
}

bool expand_MACRO_call(AsmState& st, const std::string& line, int32_t k, const std::string& unterminated,
                       std::vector<std::string>& out)
{
    std::string prefix = get_label_prefix(line);
    std::string call = strip_label(line);
    st.lstVal = words_from(call, 1, true);
    int32_t h = get_MACRO_index(st, call);
    if (h < 0) {  // the label stripped twice (X: M: or M :) leaves no call: the line stays
        out.push_back(line);
        return true;
    }
    st.lstParameters = words_from(st.lstMacros[size_t(h)], 2, false);

    st.lstCurrent.clear();
    for (size_t j = size_t(h) + 1;; ++j) {
        if (j >= st.lstMacros.size()) {
            addErr(st, k, unterminated);
            showErrorBuffer(st);
            st.macros_expanded = false;
            return false;
        }
        if (find_word(st.lstMacros[j], "ENDM") != 0) break;
        st.lstCurrent.push_back(st.lstMacros[j]);
    }
    prepare_MACRO_CODE(st);

    for (size_t n = 0; n < st.lstCurrent.size(); ++n) out.push_back(n ? st.lstCurrent[n] : prefix + st.lstCurrent[n]);
    st.macros_expanded = true;
    return true;
}

void expand_macro_calls(AsmState& st)
{
    st.current_line = 0;
    auto& lines = st.lst_Precompiled;
    // The macro names are fixed once the scan is over, so a line that called none in the last
    // repetition calls none now: only the lines an expansion brought in are looked at again.
    // A macro calling itself then costs its new lines per repetition, not the whole source.
    auto& known = st.lines_without_calls;
    if (known.size() != lines.size()) known.assign(lines.size(), false);
    std::vector<std::string> out;
    std::vector<bool> out_known;
    out.reserve(lines.size());
    out_known.reserve(lines.size());
    size_t bytes = 0;
    size_t k = 0;
    for (; k < lines.size(); ++k) {
        if (known[k] || get_MACRO_index(st, lines[k]) == -1) {
            bytes += lines[k].size();
            out.push_back(std::move(lines[k]));
            out_known.push_back(true);
            continue;
        }
        int32_t at = int32_t(out.size());
        std::vector<std::string> body;
        if (!expand_MACRO_call(st, lines[k], at, "Unterminated inner MACRO definition!", body)) break;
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
    }
    lines = std::move(out);
    known = std::move(out_known);
}
