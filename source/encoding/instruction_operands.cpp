#include "encoding/instruction_operands.h"

#include "driver/asm_state.h"
#include "encoding/operand_text.h"
#include "numbers/expression.h"

TwoOperands split_two_operands(AsmState& st, const std::string& line, const std::string& M)
{
    TwoOperands ops;
    ops.rest = line.size() > M.size() ? line.substr(M.size()) : std::string();
    ops.a = trim(split_word(st, ops.rest, 0, ",", false));
    ops.b = trim(split_word(st, ops.rest, 1, ",", true));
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
