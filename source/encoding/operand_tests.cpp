// What an operand is: an immediate byte or word, or a direct memory operand.
#include "encoding/encoding_context.h"
#include "encoding/operand_memo.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "numbers/expression.h"
#include "numbers/literals.h"

bool is_immediate_byte(EncodingContext& st, const std::string& text)
{
    bool result = false;
    if (!has_WORD_prefix(text)) {
        std::string t = has_BYTE_prefix(text) ? strip_size_prefix(text) : text;
        if (is_immediate(st, t)) {
            st.eval_failed = false;
            evalExpr(st, t);
            // A failed evaluation is no byte, whatever value it left behind.
            result = !st.eval_failed && st.last_eval_value >= -128 && st.last_eval_value <= 255;
        }
    }
    st.eval_failed = false;
    return result;
}

bool is_signed_byte(EncodingContext& st, const std::string& text)
{
    bool result = false;
    if (is_immediate(st, text)) {
        st.eval_failed = false;
        int16_t v = evalExpr(st, text);
        result = !st.eval_failed && v >= -128 && v <= 127;
    }
    st.eval_failed = false;
    return result;
}

bool is_immediate_word(EncodingContext& st, const std::string& text)
{
    if (has_BYTE_prefix(text)) return false;
    return is_immediate(st, has_WORD_prefix(text) ? strip_size_prefix(text) : text);
}

namespace {

VariableResult test_variable(EncodingContext& st, std::string_view text)
{
    if (text.empty() || starts_with(text, "OFFSET ")) return {};
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-') {
        if (get_symbol_size(st, text) <= 0) return {};
    }
    if (reg8_index(text) >= 0 || reg16_index(text) >= 0 || sreg_index(text) >= 0) return {};
    const std::string_view t = strip_segment_override_view(strip_size_prefix_view(text));
    const bool bracketed = is_around(t, '[', ']');
    bool names_variable = false;
    int16_t size = 0;
    // Nothing this loop calls tests a variable again, so the shared word buffer stays intact.
    get_all_word_views(t, kSeparators, st.operand_words);
    for (std::string_view word : st.operand_words) {
        if (word.empty()) continue;
        size = get_symbol_size(st, word);
        if (size == 0 && !is_immediate(st, word)) return {};
        if (size > 0) names_variable = true;
    }
    if (!names_variable && !bracketed) return {};
    return {true, size};
}

}  // namespace

bool is_simple_variable_word(EncodingContext& st, std::string_view word)
{
    const VariableResult r = test_variable(st, word);
    if (r.is_variable) st.last_variable_size = r.size;
    return r.is_variable;
}

bool is_simple_variable(EncodingContext& st, std::string_view text)
{
    VariableResult r;
    if (text.size() > kMemoTextLimit) {
        r = test_variable(st, text);
    } else {
        OperandMemo& memo = current_memo(st.operand_memo, st.primary_symbols);
        auto it = memo.variables.find(text);
        if (it == memo.variables.end()) it = memo.variables.emplace(std::string(text), test_variable(st, text)).first;
        r = it->second;
    }
    if (r.is_variable) st.last_variable_size = r.size;
    return r.is_variable;
}
