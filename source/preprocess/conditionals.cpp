#include "preprocess/conditionals.h"

#include "text/word_walk.h"

std::string_view bracketed_argument(std::string_view text, std::string_view& rest)
{
    text = trim_view(text);
    if (!text.empty() && text[0] == '<') {
        int depth = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<') ++depth;
            else if (text[i] == '>' && --depth == 0) {
                rest = text.substr(i + 1);
                return text.substr(1, i - 1);
            }
        }
        rest = {};
        return text.substr(1);
    }
    const size_t comma = text.find(',');
    rest = comma == std::string_view::npos ? std::string_view() : text.substr(comma);
    return trim_view(text.substr(0, comma));
}

namespace {

// The two texts of IFIDN and IFDIF: <a>,<b>.
bool texts_match(std::string_view operand, bool any_case)
{
    std::string_view rest;
    const std::string_view first = bracketed_argument(operand, rest);
    rest = trim_view(rest);
    if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
    std::string_view tail;
    const std::string_view second = bracketed_argument(rest, tail);
    return any_case ? equals_ignore_case(first, second) : first == second;
}

ConditionValue value_test(std::string_view operand, const ConstantValue& constant, bool nonzero)
{
    const std::optional<int32_t> v = constant(operand);
    if (!v) return {false, operand.empty() ? "IF needs a constant value" : "IF needs a constant value: " + std::string(operand)};
    return {(*v != 0) == nonzero, ""};
}

}  // namespace

ConditionValue test_condition(ConditionTest test, std::string_view operand, const ConstantValue& constant,
                              const std::function<bool(std::string_view)>& is_defined)
{
    std::string_view rest;
    switch (test) {
    case ConditionTest::nonzero: return value_test(operand, constant, true);
    case ConditionTest::zero: return value_test(operand, constant, false);
    case ConditionTest::defined:
    case ConditionTest::undefined: {
        const std::string_view name = blank_word(operand, 0);
        if (name.empty()) return {false, "IFDEF needs a name"};
        return {is_defined(name) == (test == ConditionTest::defined), ""};
    }
    case ConditionTest::blank:
    case ConditionTest::not_blank: {
        const bool blank = trim_view(bracketed_argument(operand, rest)).empty();
        return {blank == (test == ConditionTest::blank), ""};
    }
    case ConditionTest::same: return {texts_match(operand, false), ""};
    case ConditionTest::same_any_case: return {texts_match(operand, true), ""};
    case ConditionTest::different: return {!texts_match(operand, false), ""};
    case ConditionTest::different_any_case: return {!texts_match(operand, true), ""};
    case ConditionTest::first_pass: return {true, ""};
    case ConditionTest::second_pass: return {false, ""};
    }
    return {};
}

std::string Conditionals::apply(const DirectiveWord& d, const std::function<ConditionValue()>& test)
{
    const auto evaluate = [&](bool& holds) {
        ConditionValue v = test();
        holds = v.holds;
        return v.error;
    };
    std::string error;
    switch (d.kind) {
    case DirectiveKind::condition: {
        Frame f;
        f.outer_active = active();
        if (f.outer_active) error = evaluate(f.active);
        f.taken = f.active || !f.outer_active;
        frames_.push_back(f);
        return error;
    }
    case DirectiveKind::else_condition: {
        if (frames_.empty()) return "ELSEIF without IF";
        Frame& f = frames_.back();
        if (f.else_seen) return "ELSEIF after ELSE";
        f.active = false;
        if (!f.taken) {
            error = evaluate(f.active);
            f.taken = f.active;
        }
        return error;
    }
    case DirectiveKind::else_branch: {
        if (frames_.empty()) return "ELSE without IF";
        Frame& f = frames_.back();
        if (f.else_seen) return "Second ELSE in one IF";
        f.else_seen = true;
        f.active = !f.taken;
        f.taken = true;
        return "";
    }
    case DirectiveKind::end_condition:
        if (frames_.empty()) return "ENDIF without IF";
        frames_.pop_back();
        return "";
    default: return "";
    }
}
