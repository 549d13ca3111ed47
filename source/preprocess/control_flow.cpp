#include "preprocess/control_flow.h"

#include <array>
#include <cstdio>
#include <optional>

#include "encoding/registers.h"
#include "text/case_fold.h"
#include "text/name_rewrite.h"
#include "text/word_walk.h"

struct ControlFlow::Condition {
    enum class Kind { any_of, all_of, negation, compare, test, flag, value } kind = Kind::value;
    std::vector<Condition> parts;  // any_of, all_of: the parts; negation: the one negated
    std::string left, right;       // compare and test: the operands; flag, value: left
    std::string relation;          // compare: == != < <= > >=
};

namespace {

using Condition = ControlFlow::Condition;

// The places of `separator` outside quotes, parentheses and brackets; for "&" only a lone one.
std::vector<size_t> top_level(std::string_view text, std::string_view separator)
{
    std::vector<size_t> found;
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote || c == '\'' || c == '"') {
            quote = quote == c ? 0 : quote ? quote : c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            --depth;
        } else if (depth == 0 && text.substr(i, separator.size()) == separator) {
            if (separator == "&" && ((i + 1 < text.size() && text[i + 1] == '&') || (i > 0 && text[i - 1] == '&')))
                continue;
            found.push_back(i);
            i += separator.size() - 1;
        }
    }
    return found;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at : top_level(text, separator)) {
        parts.push_back(trim_view(text.substr(start, at - start)));
        start = at + separator.size();
    }
    parts.push_back(trim_view(text.substr(start)));
    return parts;
}

// The text is one pair of parentheses around the rest.
bool in_parentheses(std::string_view text)
{
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth == 0 && i + 1 < text.size()) return false;
    }
    return true;
}

constexpr std::array<std::string_view, 6> kRelations = {"==", "!=", "<=", ">=", "<", ">"};
constexpr std::array<std::string_view, 5> kFlags = {"CARRY?", "OVERFLOW?", "PARITY?", "SIGN?", "ZERO?"};

// The first relation outside quotes and brackets, and where it stands.
std::optional<std::pair<size_t, std::string_view>> relation_in(std::string_view text)
{
    std::optional<std::pair<size_t, std::string_view>> best;
    for (std::string_view r : kRelations) {
        const std::vector<size_t> at = top_level(text, r);
        if (!at.empty() && (!best || at.front() < best->first)) best = std::make_pair(at.front(), r);
    }
    return best;
}

std::optional<std::string> parse(std::string_view text, Condition& c);

std::optional<std::string> parse_factor(std::string_view text, Condition& c)
{
    if (text.empty()) return "The condition is missing a part";
    if (text[0] == '!' && (text.size() < 2 || text[1] != '=')) {
        c.kind = Condition::Kind::negation;
        c.parts.resize(1);
        return parse_factor(trim_view(text.substr(1)), c.parts[0]);
    }
    if (in_parentheses(text)) return parse(trim_view(text.substr(1, text.size() - 2)), c);
    if (const auto r = relation_in(text)) {
        c.kind = Condition::Kind::compare;
        c.left = trim(std::string(text.substr(0, r->first)));
        c.right = trim(std::string(text.substr(r->first + r->second.size())));
        c.relation = r->second;
        if (c.left.empty() || c.right.empty()) return "A comparison needs two operands: " + std::string(text);
        return std::nullopt;
    }
    if (const std::vector<size_t> at = top_level(text, "&"); !at.empty()) {
        c.kind = Condition::Kind::test;
        c.left = trim(std::string(text.substr(0, at.front())));
        c.right = trim(std::string(text.substr(at.front() + 1)));
        if (c.left.empty() || c.right.empty()) return "A bit test needs two operands: " + std::string(text);
        return std::nullopt;
    }
    c.left = std::string(text);
    c.kind = Condition::Kind::value;
    for (std::string_view f : kFlags)
        if (equals_ignore_case(text, f)) c.kind = Condition::Kind::flag;
    if (c.kind == Condition::Kind::value && text.back() == '?') return "Not a flag: " + std::string(text);
    return std::nullopt;
}

std::optional<std::string> parse_all(std::string_view text, Condition& c)
{
    const std::vector<std::string_view> parts = split(text, "&&");
    if (parts.size() == 1) return parse_factor(parts[0], c);
    c.kind = Condition::Kind::all_of;
    c.parts.resize(parts.size());
    for (size_t k = 0; k < parts.size(); ++k)
        if (auto e = parse_factor(parts[k], c.parts[k])) return e;
    return std::nullopt;
}

// The condition read into c; an error text when it cannot be read.
std::optional<std::string> parse(std::string_view text, Condition& c)
{
    const std::vector<std::string_view> parts = split(text, "||");
    if (parts.size() == 1) return parse_all(parts[0], c);
    c.kind = Condition::Kind::any_of;
    c.parts.resize(parts.size());
    for (size_t k = 0; k < parts.size(); ++k)
        if (auto e = parse_all(parts[k], c.parts[k])) return e;
    return std::nullopt;
}

// The condition letters of the jump taken when the relation holds; signed ones where asked.
std::string_view relation_jump(std::string_view relation, bool is_signed)
{
    if (relation == "==") return "E";
    if (relation == "!=") return "NE";
    if (relation == "<") return is_signed ? "L" : "B";
    if (relation == "<=") return is_signed ? "LE" : "BE";
    if (relation == ">") return is_signed ? "G" : "A";
    return is_signed ? "GE" : "AE";
}

std::string_view opposite(std::string_view letters)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPairs = {{{"E", "NE"},
                                                                                    {"B", "AE"},
                                                                                    {"BE", "A"},
                                                                                    {"L", "GE"},
                                                                                    {"LE", "G"},
                                                                                    {"C", "NC"},
                                                                                    {"O", "NO"},
                                                                                    {"P", "NP"},
                                                                                    {"S", "NS"},
                                                                                    {"Z", "NZ"}}};
    for (const auto& [a, b] : kPairs) {
        if (letters == a) return b;
        if (letters == b) return a;
    }
    return letters;
}

// The relation with its operands swapped: 5 < AX is AX > 5.
std::string swapped(std::string_view relation)
{
    if (relation == "<") return ">";
    if (relation == ">") return "<";
    if (relation == "<=") return ">=";
    if (relation == ">=") return "<=";
    return std::string(relation);
}

// A number or a quoted character: a value that cannot be CMP's first operand.
bool is_constant(std::string_view operand)
{
    return !operand.empty() && ((operand[0] >= '0' && operand[0] <= '9') || operand[0] == '\'' || operand[0] == '"');
}

bool is_register(std::string_view operand)
{
    return reg8_index(operand) >= 0 || reg16_index(operand) >= 0;
}

}  // namespace

std::string ControlFlow::new_label()
{
    char name[16];
    std::snprintf(name, sizeof name, "@C%04d", ++labels_);
    return name;
}

bool ControlFlow::is_signed_operand(std::string_view operand) const
{
    if (starts_with(operand, "SBYTE") || starts_with(operand, "SWORD") || starts_with(operand, "SDWORD")) return true;
    bool found = false;
    std::string text(operand);
    rewrite_names(text, [&](std::string_view name, size_t) {
        found = found || (!(name[0] >= '0' && name[0] <= '9') && is_signed_(name));
        return std::string();
    });
    return found;
}

// Appends the lines that jump to target when the condition is `when` and fall through otherwise.
void ControlFlow::jump_if(const Condition& c, bool when, const std::string& target, std::vector<std::string>& out)
{
    using K = Condition::Kind;
    switch (c.kind) {
    case K::negation: return jump_if(c.parts[0], !when, target, out);
    case K::any_of:
    case K::all_of: {
        // Every part jumps alike when it alone decides: a true part of ||, a false part of &&.
        // Otherwise the parts but the last skip past the last one when they decide the other way.
        const bool alike = (c.kind == K::any_of) == when;
        const std::string skip = alike ? "" : new_label();
        for (size_t k = 0; k < c.parts.size(); ++k) {
            if (alike || k + 1 == c.parts.size()) jump_if(c.parts[k], when, target, out);
            else jump_if(c.parts[k], !when, skip, out);
        }
        if (!alike) out.push_back(skip + ":");
        return;
    }
    case K::compare: {
        std::string left = c.left, right = c.right, relation = c.relation;
        if (is_constant(left) && !is_constant(right)) {
            std::swap(left, right);
            relation = swapped(relation);
        }
        const bool is_signed = is_signed_operand(left) || is_signed_operand(right);
        const std::string_view letters = relation_jump(relation, is_signed);
        out.push_back("CMP " + left + ", " + right);
        out.push_back("J" + std::string(when ? letters : opposite(letters)) + " " + target);
        return;
    }
    case K::test:
        out.push_back("TEST " + c.left + ", " + c.right);
        out.push_back(std::string(when ? "JNZ " : "JZ ") + target);
        return;
    case K::flag: {
        const std::string letter(1, upper_char(c.left[0]));  // carry? as CARRY?
        out.push_back("J" + std::string(when ? std::string_view(letter) : opposite(letter)) + " " + target);
        return;
    }
    case K::value:
        // A constant decides where the program goes once and for all (.WHILE 1).
        if (const std::optional<int32_t> v = is_constant(c.left) ? constant_(c.left) : std::nullopt) {
            if ((*v != 0) == when) out.push_back("JMP " + target);
            return;
        }
        out.push_back(is_register(c.left) ? "OR " + c.left + ", " + c.left : "CMP " + c.left + ", 0");
        out.push_back(std::string(when ? "JNZ " : "JZ ") + target);
        return;
    }
}

std::string ControlFlow::condition_jump(std::string_view text, bool when, const std::string& target,
                                        std::vector<std::string>& out)
{
    if (trim_view(text).empty()) return "The condition is missing";
    Condition c;
    if (const std::optional<std::string> e = parse(trim_view(text), c)) return *e + " (in " + std::string(text) + ")";
    jump_if(c, when, target, out);
    return "";
}

ControlLines ControlFlow::leave_loop(std::string_view operand, bool to_exit)
{
    const char* name = to_exit ? ".BREAK" : ".CONTINUE";
    for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b) {
        if (b->kind == Kind::if_block) continue;
        const std::string target = to_exit ? b->exit : b->next;
        ControlLines r;
        if (operand.empty()) {
            r.lines.push_back("JMP " + target);
        } else if (!starts_with(operand, ".IF ") && !equals_ignore_case(operand, ".IF")) {
            r.error = std::string(name) + " takes nothing or .IF and a condition: " + std::string(operand);
        } else {
            r.error = condition_jump(operand.substr(3), true, target, r.lines);
        }
        return r;
    }
    return {{}, std::string(name) + " outside .WHILE and .REPEAT"};
}

ControlLines ControlFlow::line(std::string_view directive, std::string_view operand)
{
    const auto is = [&](std::string_view d) { return equals_ignore_case(directive, d); };
    const auto top_is = [&](Kind k) { return !blocks_.empty() && blocks_.back().kind == k; };
    ControlLines r;
    if (is(".IF")) {
        Block b{Kind::if_block, new_label(), new_label(), "", "", false, false};
        r.error = condition_jump(operand, false, b.first, r.lines);
        blocks_.push_back(std::move(b));
    } else if (is(".ELSEIF") || is(".ELSE")) {
        if (!top_is(Kind::if_block) || blocks_.back().else_seen)
            return {{}, std::string(directive) + " without .IF"};
        Block& b = blocks_.back();
        r.lines = {"JMP " + b.next, b.first + ":"};
        b.end_used = true;
        if (is(".ELSE")) {
            b.else_seen = true;
            b.first.clear();
        } else {
            b.first = new_label();
            r.error = condition_jump(operand, false, b.first, r.lines);
        }
    } else if (is(".ENDIF")) {
        if (!top_is(Kind::if_block)) return {{}, ".ENDIF without .IF"};
        const Block& b = blocks_.back();
        if (!b.first.empty()) r.lines.push_back(b.first + ":");
        if (b.end_used) r.lines.push_back(b.next + ":");
        blocks_.pop_back();
    } else if (is(".WHILE")) {
        Block b{Kind::while_block, new_label(), new_label(), new_label(), std::string(operand), false, false};
        std::vector<std::string> checked;
        r.error = condition_jump(operand, true, b.first, checked);
        r.lines = {"JMP " + b.next, b.first + ":"};
        blocks_.push_back(std::move(b));
    } else if (is(".ENDW")) {
        if (!top_is(Kind::while_block)) return {{}, ".ENDW without .WHILE"};
        const Block& b = blocks_.back();
        r.lines.push_back(b.next + ":");
        condition_jump(b.condition, true, b.first, r.lines);
        r.lines.push_back(b.exit + ":");
        blocks_.pop_back();
    } else if (is(".REPEAT")) {
        Block b{Kind::repeat_block, new_label(), new_label(), new_label(), "", false, false};
        r.lines.push_back(b.first + ":");
        blocks_.push_back(std::move(b));
    } else if (is(".UNTIL") || is(".UNTILCXZ")) {
        if (!top_is(Kind::repeat_block)) return {{}, std::string(directive) + " without .REPEAT"};
        const Block& b = blocks_.back();
        r.lines.push_back(b.next + ":");
        if (is(".UNTIL")) {
            r.error = condition_jump(operand, false, b.first, r.lines);
        } else if (operand.empty()) {
            r.lines.push_back("LOOP " + b.first);
        } else {
            // LOOPE and LOOPNE test ZF: the condition can only be one comparison for equality.
            Condition c;
            const std::optional<std::string> e = parse(operand, c);
            if (e || c.kind != Condition::Kind::compare || (c.relation != "==" && c.relation != "!=")) {
                r.error = ".UNTILCXZ takes one == or != comparison: " + std::string(operand);
            } else {
                r.lines.push_back("CMP " + c.left + ", " + c.right);
                r.lines.push_back((c.relation == "==" ? "LOOPNE " : "LOOPE ") + b.first);
            }
        }
        r.lines.push_back(b.exit + ":");
        blocks_.pop_back();
    } else if (is(".BREAK") || is(".CONTINUE")) {
        return leave_loop(operand, is(".BREAK"));
    }
    return r;
}

std::string ControlFlow::unclosed() const
{
    if (blocks_.empty()) return "";
    switch (blocks_.back().kind) {
    case Kind::if_block: return ".IF without .ENDIF";
    case Kind::while_block: return ".WHILE without .ENDW";
    default: return ".REPEAT without .UNTIL";
    }
}
