/*
 * Gathers a data list spread over several source lines into one string and then has its DUP groups
 * checked. holds_items decides whether the next line may be joined by ruling out whatever starts a
 * statement, such as labels, instructions, directives and macro calls; what remains is taken as
 * items.
 */
#include "preprocess/data_lines.h"

#include <array>

#include "encoding/dispatch.h"
#include "preprocess/data_directives.h"
#include "preprocess/directive_words.h"
#include "preprocess/dup.h"
#include "preprocess/line_clean.h"
#include "preprocess/line_syntax.h"
#include "preprocess/macros.h"
#include "preprocess/preprocess_context.h"
#include "text/case_fold.h"

namespace {

// First words of statements that no other test below knows.
constexpr std::array<std::string_view, 6> kStatementWords = {"END", "ORG", "ASSUME", "COMMENT", "INCLUDE", "ENDM"};

bool holds_items(const PreprocessContext& st, const std::string& next)
{
    if (next.empty() || next[0] == '#' || next[0] == '.' || is_label_line(next) || is_instruction(next) ||
        directive_word(next).kind != DirectiveKind::none)
        return false;
    const LineWords words = line_words(next);
    if (words.proc || words.endp || words.segment || words.ends || data_directive(next, words) ||
        is_defining_word(words.second))
        return false;
    for (std::string_view w : kStatementWords)
        if (equals_ignore_case(words.first, w)) return false;
    return get_MACRO_index(st, next) == -1;
}

}  // namespace

std::string scan_data_line(PreprocessContext& st, std::string line, int32_t i)
{
    // The joined text is tested again each round, so the list grows while each added line itself
    // ends with a comma. An empty next line ends it.
    for (size_t next = size_t(i) + 1; !line.empty() && line.back() == ',' && next < st.source_lines.size(); ++next) {
        std::string continued = clean_line(st, st.source_lines[next]);
        if (!holds_items(st, continued)) break;
        line += ' ';
        line += continued;
        st.source_lines[next].clear();
    }
    // Runs after the joining, so a DUP group that spans lines is checked whole.
    if (const DataDirective d = data_line_directive(line)) check_dup_syntax(st, line, d, i);
    return line;
}
