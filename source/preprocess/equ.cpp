#include "preprocess/equ.h"

#include <algorithm>
#include <cctype>

#include "encoding/operand_text.h"
#include "preprocess/equ_index.h"
#include "preprocess/line_clean.h"
#include "preprocess/preprocess.h"
#include "preprocess/preprocess_context.h"
#include "text/word_walk.h"

namespace {
// EQU, and MASM 6's TEXTEQU, which always defines a text.
bool is_text_definition(std::string_view word)
{
    return equals_ignore_case(word, "EQU") || equals_ignore_case(word, "TEXTEQU");
}

// A text that contains its own name grows with every substitution; this is where it stops.
constexpr size_t kMaxTextMacroLine = 500;
// Text macros named inside texts, deeper than any real program nests them.
constexpr int kMaxTextMacroNesting = 32;
}  // namespace

void build_EQU_Table(PreprocessContext& st)
{
    st.lst_EQU.clear();
    clear_EQU_index(st);
    for (size_t i = 0; i < st.source_lines.size(); ++i) {
        std::string_view line = untabbed(st.line_buffer, st.source_lines[i]);
        if (!is_text_definition(blank_word(line, 1))) continue;
        // An EQU of the location (len EQU $-msg) takes its value where it stands: the line stays,
        // and the passes define the name.
        if (has_scanned_word(before_comment(line), "$")) continue;
        define_EQU(st, std::string(line), int32_t(i));
        st.source_lines[i].clear();
    }
}

void define_EQU(PreprocessContext& st, const std::string& line, int32_t i)
{
    std::string name = line.substr(0, line.find(' '));
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        addErr(st, i, cMT(st, "EQU cannot start with a number."));
        return;
    }
    const std::string_view keyword = blank_word(line, 1);
    const size_t p = size_t(keyword.data() - line.data()) + keyword.size();
    std::string text = trim(line.substr(std::min(p, line.size())));
    std::string value = cut_comment(text);
    // A text equal to the name, also once its comment is cut, would be replaced by itself forever.
    if (to_upper(text) == to_upper(name) || to_upper(value) == to_upper(name)) {
        addErr(st, i, "Recursive definition not allowed for EQU: " + text);
        return;
    }
    // EQU <text> is the text without its brackets.
    if (value.size() >= 2 && value.front() == '<' && value.find_last_not_of(' ') == value.rfind('>'))
        value = value.substr(1, value.rfind('>') - 1);
    st.lst_EQU.push_back(name + " " + value);
}

namespace {

void report_too_long(PreprocessContext& st, std::string& line)
{
    addErr(st, st.current_line, cMT(st, "Text macro expansion exceeds maximum line length in EQU."));
    line.clear();
}

// The substitution word by word, each time from the start of the line: for the entries from
// `k` on once one of them could change how the rest of the line reads.
void expand_one_by_one(PreprocessContext& st, std::string& line, size_t k)
{
    for (; k != std::string::npos; k = next_EQU_entry(st, line, k + 1)) {
        const std::string& entry = st.lst_EQU[k];
        size_t blank = entry.find(' ');
        std::string name = entry.substr(0, blank);
        std::string text = entry.substr(blank + 1);
        while (replace_first_word(line, name, text)) {
            if (line.size() > kMaxTextMacroLine) return report_too_long(st, line);
        }
    }
}

// Every word `name` of the line becomes `text` in one reading. The same as replacing the first
// one again and again when the text holds no quote and no word `name`: the rest of the line
// then reads as before, and the length after each replacement moves one way, so it is over the
// limit at some step exactly when it is after the first or after the last.
bool replace_every_word(PreprocessContext& st, std::string& line, std::string_view name, std::string_view text)
{
    std::string& out = st.equ_line_buffer;
    out.clear();
    size_t copied = 0;
    bool found = false;
    for_each_unquoted_word(line, [&](std::string_view word, size_t start) {
        if (!equals_ignore_case(word, name)) return false;
        out.append(line, copied, start - copied).append(text);
        copied = start + word.size();
        found = true;
        return false;
    });
    if (!found) return true;
    out.append(line, copied);
    if (std::max(line.size() - name.size() + text.size(), out.size()) > kMaxTextMacroLine) {
        report_too_long(st, line);
        return false;
    }
    line.swap(out);
    return true;
}

}  // namespace

namespace {

// One reading of the line with the names noted in it: only those entries are applied, still in
// definition order, each to the line as the earlier ones left it. After an entry the line's
// names are the ones it had, less that name, plus those of the text.
void expand_in_order(PreprocessContext& st, std::string& line, std::vector<const EquPositions*>& names)
{
    size_t which = 0;
    for (size_t k = first_EQU_entry(names, 0, which); k != std::string::npos;
         k = first_EQU_entry(names, k + 1, which)) {
        std::string_view entry = st.lst_EQU[k];
        size_t blank = entry.find(' ');
        std::string_view name = entry.substr(0, blank);
        std::string_view text = entry.substr(blank + 1);
        if (has_quote(text) || has_scanned_word(text, name)) return expand_one_by_one(st, line, k);
        if (!replace_every_word(st, line, name, text)) return;
        names.erase(names.begin() + long(which));
        note_EQU_names(st, text, names);
    }
}

}  // namespace

void expand_text_macros(PreprocessContext& st, std::string& line)
{
    if (!index_EQU_entries(st)) return;
    auto& names = st.equ_line_names;
    // A text may name an entry defined before its own (CRLF EQU <CR, LF> after CR EQU 13), which
    // one reading leaves in the line: it is read again until no name is left, as a text macro
    // inside another is expanded. Names that lead back to themselves stop at the limit.
    for (int reading = 0;; ++reading) {
        names.clear();
        note_EQU_names(st, line, names);
        if (names.empty()) return;
        if (reading == kMaxTextMacroNesting) {
            addErr(st, st.current_line, "Recursive definition not allowed for EQU: " + line);
            line.clear();
            return;
        }
        expand_in_order(st, line, names);
    }
}
