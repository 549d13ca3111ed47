#include "preprocess/control_flow.h"

#include <cstdio>
#include <optional>

#include "text/case_fold.h"
#include "text/word_walk.h"

namespace {

// A condition's jump and the one taken when the condition is false.
struct JumpPair {
    std::string_view when_true, when_false;
};

struct Relation {
    std::string_view op;
    JumpPair unsigned_jumps, signed_jumps;
};

// Longer operators first, so that ">=" is not read as ">".
constexpr Relation kRelations[] = {
    {"==", {"JE", "JNE"}, {"JE", "JNE"}},  {"!=", {"JNE", "JE"}, {"JNE", "JE"}},
    {">=", {"JAE", "JB"}, {"JGE", "JL"}},  {"<=", {"JBE", "JA"}, {"JLE", "JG"}},
    {">", {"JA", "JBE"}, {"JG", "JLE"}},   {"<", {"JB", "JAE"}, {"JL", "JGE"}},
};

struct FlagTest {
    std::string_view name;
    JumpPair jumps;
};
constexpr FlagTest kFlags[] = {
    {"CARRY?", {"JC", "JNC"}},    {"ZERO?", {"JZ", "JNZ"}},     {"SIGN?", {"JS", "JNS"}},
    {"OVERFLOW?", {"JO", "JNO"}}, {"PARITY?", {"JP", "JNP"}},
};

// Where the top-level occurrences of `op` lie in `text`: outside quotes, brackets and
// parentheses.
std::optional<size_t> top_level(std::string_view text, std::string_view op)
{
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i + op.size() <= text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            --depth;
        } else if (depth == 0 && text.substr(i, op.size()) == op) {
            return i;
        }
    }
    return std::nullopt;
}

// True when the whole text is one parenthesised group.
bool wrapped(std::string_view text)
{
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth == 0 && i + 1 < text.size()) return false;
    }
    return true;
}

std::string next_label(uint32_t& counter)
{
    char text[16];
    std::snprintf(text, sizeof text, "@C%04X", ++counter & 0xFFFF);
    return text;
}

bool names_signed(std::string_view operand, const SignedName& is_signed)
{
    const std::string upper = to_upper(std::string(operand));
    if (upper.find("SBYTE") != std::string::npos || upper.find("SWORD") != std::string::npos) return true;
    const std::string_view name = trim_view(operand.substr(0, operand.find_first_of("[+-. ")));
    return !name.empty() && is_signed(name);
}

// Writes the compares and jumps that go to `target` when the condition has the value `sense`
// and fall through otherwise.
class ConditionWriter {
public:
    ConditionWriter(std::vector<std::string>& out, uint32_t& counter, const SignedName& is_signed)
        : out_(out), counter_(counter), is_signed_(is_signed)
    {
    }

    // False when the condition cannot be read.
    bool jump_if(std::string_view condition, bool sense, const std::string& target)
    {
        const std::string_view c = trim_view(condition);
        if (c.empty()) return false;
        if (const auto at = top_level(c, "||")) return either(c.substr(0, *at), c.substr(*at + 2), sense, target);
        if (const auto at = top_level(c, "&&")) return both(c.substr(0, *at), c.substr(*at + 2), sense, target);
        if (c[0] == '!' && (c.size() < 2 || c[1] != '=')) return jump_if(c.substr(1), !sense, target);
        if (wrapped(c)) return jump_if(c.substr(1, c.size() - 2), sense, target);
        return simple(c, sense, target);
    }

    // A conditional jump reaches only 127 bytes: the opposite jump skips a JMP, which goes anywhere.
    void jump(const JumpPair& jumps, bool sense, const std::string& target)
    {
        const std::string skip = next_label(counter_);
        out_.push_back(std::string(sense ? jumps.when_false : jumps.when_true) + " " + skip);
        out_.push_back("JMP " + target);
        out_.push_back(skip + ":");
    }

private:
    bool either(std::string_view a, std::string_view b, bool sense, const std::string& target)
    {
        if (sense) return jump_if(a, true, target) && jump_if(b, true, target);
        const std::string skip = next_label(counter_);
        if (!jump_if(a, true, skip) || !jump_if(b, false, target)) return false;
        out_.push_back(skip + ":");
        return true;
    }

    bool both(std::string_view a, std::string_view b, bool sense, const std::string& target)
    {
        if (!sense) return jump_if(a, false, target) && jump_if(b, false, target);
        const std::string skip = next_label(counter_);
        if (!jump_if(a, false, skip) || !jump_if(b, true, target)) return false;
        out_.push_back(skip + ":");
        return true;
    }

    bool simple(std::string_view c, bool sense, const std::string& target)
    {
        for (const FlagTest& f : kFlags)
            if (equals_ignore_case(c, f.name)) {
                jump(f.jumps, sense, target);
                return true;
            }
        for (const Relation& r : kRelations)
            if (const auto at = top_level(c, r.op)) {
                const std::string_view left = trim_view(c.substr(0, *at)), right = trim_view(c.substr(*at + r.op.size()));
                if (left.empty() || right.empty()) return false;
                out_.push_back("CMP " + std::string(left) + ", " + std::string(right));
                const bool is_signed = names_signed(left, is_signed_) || names_signed(right, is_signed_);
                jump(is_signed ? r.signed_jumps : r.unsigned_jumps, sense, target);
                return true;
            }
        if (const auto at = top_level(c, "&")) {
            const std::string_view left = trim_view(c.substr(0, *at)), right = trim_view(c.substr(*at + 1));
            if (left.empty() || right.empty()) return false;
            out_.push_back("TEST " + std::string(left) + ", " + std::string(right));
            jump({"JNZ", "JZ"}, sense, target);
            return true;
        }
        if (c.find_first_of("<>=!") != std::string_view::npos) return false;
        out_.push_back("CMP " + std::string(c) + ", 0");  // a value alone: true when not zero
        jump({"JNE", "JE"}, sense, target);
        return true;
    }

    std::vector<std::string>& out_;
    uint32_t& counter_;
    const SignedName& is_signed_;
};

FlowLines failed(std::string text)
{
    return {{}, std::move(text)};
}

}  // namespace

std::string ControlFlow::label()
{
    return next_label(counter_);
}

const ControlFlow::Block* ControlFlow::innermost_loop() const
{
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (it->kind != Kind::decision) return &*it;
    return nullptr;
}

FlowLines ControlFlow::expand(std::string_view word, std::string_view operand, const SignedName& is_signed)
{
    FlowLines f;
    ConditionWriter writer(f.lines, counter_, is_signed);
    const std::string name = to_upper(std::string(word));  // as the messages write it
    const std::string bad_condition = "Cannot read the condition: " + name + " " + std::string(operand);
    const auto write = [&](std::string_view condition, bool sense, const std::string& target) {
        if (!writer.jump_if(condition, sense, target)) f.error = bad_condition;
    };
    const bool in_decision = !open_.empty() && open_.back().kind == Kind::decision;
    if (equals_ignore_case(word, ".IF")) {
        Block b{Kind::decision, label(), label(), {}};
        write(operand, false, b.next);
        open_.push_back(b);
    } else if (equals_ignore_case(word, ".ELSEIF") || equals_ignore_case(word, ".ELSE")) {
        if (!in_decision || open_.back().else_seen) return failed(name + " without .IF");
        Block& b = open_.back();
        f.lines = {"JMP " + b.end, b.next + ":"};
        if (equals_ignore_case(word, ".ELSE")) {
            b.next.clear();
            b.else_seen = true;
        } else {
            b.next = label();
            write(operand, false, b.next);
        }
    } else if (equals_ignore_case(word, ".ENDIF")) {
        if (!in_decision) return failed(".ENDIF without .IF");
        if (!open_.back().next.empty()) f.lines.push_back(open_.back().next + ":");
        f.lines.push_back(open_.back().end + ":");
        open_.pop_back();
    } else if (equals_ignore_case(word, ".WHILE")) {
        Block b{Kind::loop_while, {}, label(), label()};
        b.next = b.top;
        f.lines.push_back(b.top + ":");
        write(operand, false, b.end);
        open_.push_back(b);
    } else if (equals_ignore_case(word, ".ENDW")) {
        if (open_.empty() || open_.back().kind != Kind::loop_while) return failed(".ENDW without .WHILE");
        f.lines = {"JMP " + open_.back().top, open_.back().end + ":"};
        open_.pop_back();
    } else if (equals_ignore_case(word, ".REPEAT")) {
        Block b{Kind::loop_repeat, label(), label(), label()};
        f.lines.push_back(b.top + ":");
        open_.push_back(b);
    } else if (equals_ignore_case(word, ".UNTIL") || equals_ignore_case(word, ".UNTILCXZ")) {
        if (open_.empty() || open_.back().kind != Kind::loop_repeat) return failed(name + " without .REPEAT");
        const Block b = open_.back();
        open_.pop_back();
        f.lines.push_back(b.next + ":");
        if (equals_ignore_case(word, ".UNTIL")) {
            write(operand, false, b.top);
        } else if (!trim_view(operand).empty()) {
            return failed(".UNTILCXZ with a condition is not supported: use .UNTIL");
        } else {
            // LOOP reaches only 127 bytes back: it jumps to a JMP that goes anywhere.
            const std::string again = label();
            f.lines.insert(f.lines.end(), {"LOOP " + again, "JMP " + b.end, again + ":", "JMP " + b.top});
        }
        f.lines.push_back(b.end + ":");
    } else {  // .BREAK or .CONTINUE, perhaps with ".IF condition"
        const Block* loop = innermost_loop();
        if (!loop) return failed(name + " outside .WHILE or .REPEAT");
        const std::string target = equals_ignore_case(word, ".BREAK") ? loop->end : loop->next;
        const std::string_view rest = trim_view(operand);
        if (rest.empty()) f.lines.push_back("JMP " + target);
        else if (starts_with(rest, ".IF ")) write(rest.substr(4), true, target);
        else return failed("Expected .IF after " + name + ": " + std::string(rest));
    }
    return f;
}

std::string ControlFlow::unclosed() const
{
    if (open_.empty()) return {};
    switch (open_.back().kind) {
    case Kind::decision: return ".IF without .ENDIF";
    case Kind::loop_while: return ".WHILE without .ENDW";
    case Kind::loop_repeat: return ".REPEAT without .UNTIL";
    }
    return {};
}

void ControlFlow::reset()
{
    open_.clear();
    counter_ = 0;
}
