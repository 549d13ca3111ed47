#include "preprocess/assignments.h"

#include <vector>

#include "encoding/operand_kinds.h"
#include "numbers/expression.h"
#include "numbers/literals.h"
#include "text/word_walk.h"

void Assignments::clear()
{
    bindings.clear();
    pass_symbols.clear();
    first_chars.fill(false);
}

const Binding* Assignments::find(std::string_view name) const
{
    if (name.empty() || !first_chars[static_cast<unsigned char>(name[0])]) return nullptr;
    const auto it = bindings.find(name);
    return it == bindings.end() ? nullptr : &it->second;
}

namespace {

bool is_name(std::string_view word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9')) return false;
    const auto& separators = word_separators();
    for (char c : word)
        if (separators[static_cast<unsigned char>(c)] || c == ' ') return false;
    return true;
}

// A new binding of the name; where it was first assigned stays.
void bind(Assignments& a, const std::string& name, Binding b)
{
    Binding& slot = a.bindings[name];
    b.first_line = slot.first_line;
    slot = std::move(b);
}

std::string number_text(int32_t v)
{
    return std::to_string(v);
}

}  // namespace

std::optional<AssignmentLine> assignment_of(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
        const std::string_view name = trim_view(line.substr(0, equals));
        if (is_name(name)) return AssignmentLine{name, trim_view(line.substr(equals + 1)), false};
        return std::nullopt;
    }
    const std::string_view equ = blank_word(line, 1);
    if (!equals_ignore_case(equ, "EQU")) return std::nullopt;
    const size_t after = size_t(equ.data() - line.data()) + equ.size();
    return AssignmentLine{blank_word(line, 0), trim_view(line.substr(after)), true};
}

bool substitute_assignments(const Assignments& a, std::string& text, size_t from_line)
{
    if (a.empty()) return false;
    std::string out;
    size_t copied = 0;
    for_each_unquoted_word(text, [&](std::string_view word, size_t start) {
        // A word after a full stop names a structure field, not the constant.
        if (start > 0 && text[start - 1] == '.') return false;
        const Binding* b = a.find(word);
        if (b == nullptr || b->first_line < from_line) return false;
        out.append(text, copied, start - copied).append(b->text);
        copied = start + word.size();
        return false;
    });
    if (copied == 0) return false;
    out.append(text, copied);
    text.swap(out);
    return true;
}

std::optional<int32_t> constant_value(const Assignments& a, std::string_view expression)
{
    std::string text(expression);
    substitute_assignments(a, text);
    if (has_quote(text)) {
        std::vector<std::string> refused;
        text = replace_quoted_chars(text, refused);
        if (!refused.empty()) return std::nullopt;
    }
    static const SymbolTable kNoSymbols;
    const ExpressionResult r = evaluate_expression(TableLookup(kNoSymbols), text);
    if (r.failed || r.unknown_word) return std::nullopt;
    return r.full_value;
}

Assigned assign(Assignments& a, const AssignmentLine& line, const ConstantValue& constant)
{
    const std::string name(line.name);
    if (const Binding* old = a.find(name); old && (!old->redefinable || line.equ))
        return {"", "Already defined, an EQU name cannot be assigned again: " + name};
    if (line.expression.empty()) return {"", "Missing value after = or EQU: " + name};
    if (!line.equ) {
        if (const std::optional<int32_t> v = constant(line.expression)) {
            bind(a, name, {number_text(*v), v, true});
            mark_first_letter(a.first_chars, name[0]);
            return {};
        }
    }
    // Worked out by the passes: the uses in the expression still take the earlier bindings.
    std::string expression(line.expression);
    substitute_assignments(a, expression);
    int32_t& defined = a.pass_symbols[name];
    std::string symbol = to_upper(name);
    if (defined > 0) symbol.append(1, '@').append(std::to_string(defined));
    ++defined;
    bind(a, name, {symbol, std::nullopt, !line.equ});
    mark_first_letter(a.first_chars, name[0]);
    return {symbol + " = " + expression, ""};
}
