// Why two operands fit no form: the first rule that holds gives the explanation.
#include "encoding/mismatch.h"

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "numbers/expression.h"
#include "numbers/literals.h"

namespace {

struct OperandFacts {
    bool reg8, reg16, sreg, byte_EA, word_EA, imm_word, defined;
    std::string upper;
};

OperandFacts facts_of(EncodingContext& st, const std::string& text)
{
    OperandFacts f;
    f.reg8 = reg8_index(text) >= 0;
    f.reg16 = reg16_index(text) >= 0;
    f.sreg = sreg_index(text) >= 0;
    f.byte_EA = get_EA_row_byte(st, text) >= 0;
    f.word_EA = get_EA_row_word(st, text) >= 0;
    f.imm_word = is_immediate_word(st, text);
    // A register-indirect operand such as [BX] is as well defined as a variable.
    f.defined = f.reg8 || f.reg16 || f.byte_EA || f.word_EA || is_immediate(st, text) || is_simple_variable(st, text);
    f.upper = to_upper(text);
    st.operand_tests.clear_failed();
    return f;
}

// Returns the message and whether it is one of the size mismatches.
std::pair<const char*, bool> mismatch_rule(const OperandFacts& a, const OperandFacts& b)
{
    if (a.reg8 && b.reg16) return {"8 bit and 16 bit Register", true};
    if (a.reg16 && b.reg8) return {"16 bit and 8 bit Register", true};
    if (a.reg16 && b.byte_EA) return {"16 bit Register and 8 bit Effective Address", true};
    if (b.reg16 && a.byte_EA) return {"8 bit Effective Address and 16 bit Register", true};
    if (a.reg8 && b.word_EA) return {"8 bit Register and 16 bit Effective Address (add 'b.' before EA)", true};
    if (b.reg8 && a.word_EA) return {"16 bit Effective Address and 8 bit Register (add 'b.' before EA)", true};
    if (a.reg8 && b.imm_word) return {"Second operand is over 8 bits!", true};
    if (b.imm_word && a.byte_EA) return {"Second operand is over 8 bits!", true};
    if (a.sreg && b.imm_word) return {"Cannot use Segment Register with an Immediate Value", false};
    if (a.sreg && b.sreg) return {"Segment Registers cannot go together!", false};
    if (a.upper == "CS") return {"CS cannot be modified directly (use far JMP or CALL)", false};
    if (a.upper == "IP") return {"IP cannot be modified directly (use JMP or CALL)", false};
    if (b.upper == "IP") return {"Cannot get value of IP register (use POP after CALL)", false};
    if (a.sreg || b.sreg) return {"Wrong use of Segment Register", false};
    if (a.imm_word) return {"First operand cannot be an Immediate Value", false};
    if ((a.byte_EA || a.word_EA) && (b.byte_EA || b.word_EA))
        return {"Cannot operate between 2 memory locations!", false};
    if (!a.defined) return {"First operand is undefined variable(?)", false};
    if (!b.defined) return {"Second operand is undefined variable(?), no zero before hex number(?)", false};
    return {nullptr, false};
}

}  // namespace

namespace {
// A second operand holds a comma outside quotes only when a third operand rides on it.
bool carries_third_operand(std::string_view b)
{
    char quote = 0;
    for (char c : b) {
        if (quote) quote = c == quote ? 0 : quote;
        else if (c == '\'' || c == '"') quote = c;
        else if (c == ',') return true;
    }
    return false;
}
}  // namespace

void explain_operand_mismatch(EncodingContext& st, const std::string& a, const std::string& b)
{
    // The refusal already shows the extra operand; the rules below would only misread it.
    if (carries_third_operand(b)) return;
    // An operand too deeply nested for the analyser is no value at all: saying so beats any rule.
    for (const std::string* operand : {&a, &b})
        if (std::string nested = nesting_message(st, *operand); !nested.empty()) {
            addErr(st, st.current_line, nested);
            return;
        }
    const auto [message, size_mismatch] = mismatch_rule(facts_of(st, trim(a)), facts_of(st, trim(b)));
    if (!message) return;
    if (size_mismatch) addErr(st, st.current_line, cMT(st, "Operands do not match:") + " " + cMT(st, message) + " ");
    else addErr(st, st.current_line, cMT(st, message) + " ");
}
