#include "encoding/instruction_operands.h"

#include <vector>

#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "numbers/expression.h"

namespace {

// Pieces of the text between commas, as split_word cuts them (leading blanks dropped, a run
// of commas counts as one), except that a comma inside quotes belongs to its piece: CMP AL,','.
std::vector<std::string> comma_pieces(const std::string& text)
{
    std::vector<std::string> pieces{""};
    char quote = 0;
    const size_t start = text.find_first_not_of(' ');
    for (size_t i = start == std::string::npos ? text.size() : start; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == 0 && c == ',') {
            if (i == 0 || text[i - 1] != ',') pieces.emplace_back();
            continue;
        }
        if (quote == 0 && (c == '\'' || c == '"')) quote = c;
        else if (c == quote) quote = 0;
        pieces.back() += c;
    }
    return pieces;
}

}  // namespace

TwoOperands split_two_operands(AsmState&, const std::string& line, const std::string& M)
{
    TwoOperands ops;
    ops.rest = line.size() > M.size() ? line.substr(M.size()) : std::string();
    const std::vector<std::string> pieces = comma_pieces(ops.rest);
    ops.a = trim(pieces[0]);
    ops.b = pieces.size() > 1 ? trim(pieces[1]) : kLF;
    return ops;
}

std::string first_word_upper(const std::string& line)
{
    const std::string t = trim(line);
    return to_upper(t.substr(0, t.find(' ')));
}

std::string text_after_first_word(const std::string& line)
{
    const std::string t = trim(line);
    const size_t blank = t.find(' ');
    return blank == std::string::npos ? std::string() : t.substr(blank);
}

int16_t immediate_value(AsmState& st, const std::string& text)
{
    return evalExpr(st, strip_size_prefix(text));
}

void report_wrong_parameters(AsmState& st, const std::string& M, const std::string& rest)
{
    addErr(st, st.current_line, cMT(st, "Wrong parameters:") + " " + M + " " + rest);
    st.bCOMPILING = false;
}
