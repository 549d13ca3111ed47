#include "preprocess/structure_references.h"

#include "preprocess/directive_words.h"
#include "preprocess/line_syntax.h"
#include "text/word_walk.h"

namespace {

bool is_name_char(char c)
{
    return !word_separators()[static_cast<unsigned char>(c)];
}

bool is_name_start(char c)
{
    return is_name_char(c) && !(c >= '0' && c <= '9');
}

// The fields named from the full stop at `dot` on: .f, or .f.g when f is itself a structure.
struct Chain {
    size_t end = 0;
    int32_t offset = 0;
    const StructField* last = nullptr;
    std::string error;
};

Chain field_chain(const Structures& known, std::string_view text, size_t dot, int32_t type)
{
    Chain c{dot, 0, nullptr, ""};
    while (c.end + 1 < text.size() && text[c.end] == '.' && is_name_start(text[c.end + 1])) {
        size_t end = c.end + 1;
        while (end < text.size() && is_name_char(text[end])) ++end;
        const std::string_view name = text.substr(c.end + 1, end - c.end - 1);
        bool ambiguous = false;
        const StructField* f = type >= 0 ? known.at(type).field(name) : known.any_field(name, ambiguous);
        if (f == nullptr) {
            c.error = "No such structure field: " + std::string(name);
            return c;
        }
        if (ambiguous) {
            c.error = "Fields named " + std::string(name) + " differ between structures: write (type PTR [...])." +
                      std::string(name);
            return c;
        }
        c.offset += f->offset;
        c.last = f;
        c.end = end;
        type = f->structure;
        if (type < 0) break;
    }
    return c;
}

// The size a memory operand takes from the field: that of a byte, word or doubleword field.
int32_t operand_size(const StructField& f)
{
    return f.structure < 0 && (f.item_size == 1 || f.item_size == 2 || f.item_size == 4) ? f.item_size : 0;
}

std::string plus(int32_t offset)
{
    return offset == 0 ? std::string() : std::string(1, '+').append(std::to_string(offset));
}

size_t open_bracket_before(std::string_view text, size_t close, char open_char, char close_char)
{
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (text[i] == close_char) ++depth;
        else if (text[i] == open_char && --depth == 0) return i;
    }
    return std::string_view::npos;
}

bool inside_brackets(std::string_view text, size_t at)
{
    int depth = 0;
    for (size_t i = 0; i < at; ++i) depth += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
    return depth > 0;
}

struct OperandRewrite {
    int32_t size = 0;  // of the field a memory operand names
    std::string error;
};

class OperandRewriter {
public:
    OperandRewriter(const Structures& known, std::string& op) : known_(known), op_(op) {}
    OperandRewrite run();

private:
    // Each rewrites the reference whose full stop is at `dot`; false when it is none.
    bool after_name(size_t dot);
    bool after_bracket(size_t dot);
    bool after_parenthesis(size_t dot);
    void replace(size_t from, size_t to, const std::string& by, size_t& resume);
    bool take(const Chain& c, bool memory);

    const Structures& known_;
    std::string& op_;
    OperandRewrite r_;
    size_t resume_ = 0;
};

void OperandRewriter::replace(size_t from, size_t to, const std::string& by, size_t& resume)
{
    op_.replace(from, to - from, by);
    resume = from + by.size();
}

bool OperandRewriter::take(const Chain& c, bool memory)
{
    if (!c.error.empty()) r_.error = c.error;
    if (c.last == nullptr) return false;
    if (memory) r_.size = operand_size(*c.last);
    return true;
}

bool OperandRewriter::after_name(size_t dot)
{
    size_t start = dot;
    while (start > 0 && is_name_char(op_[start - 1])) --start;
    const std::string_view word = std::string_view(op_).substr(start, dot - start);
    if (const int32_t type = known_.index_of(word); type >= 0) {
        const Chain c = field_chain(known_, op_, dot, type);
        if (!take(c, inside_brackets(op_, start))) return false;
        replace(start, c.end, std::to_string(c.offset), resume_);
        return true;
    }
    const StructVariable* v = known_.variable(word);
    if (v == nullptr) return false;
    const Chain c = field_chain(known_, op_, dot, v->structure);
    if (!take(c, true)) return false;
    replace(dot, c.end, plus(c.offset), resume_);
    return true;
}

bool OperandRewriter::after_bracket(size_t dot)
{
    const size_t open = open_bracket_before(op_, dot - 1, '[', ']');
    if (open == std::string::npos) return false;
    size_t start = open;
    while (start > 0 && is_name_char(op_[start - 1])) --start;
    const StructVariable* v = known_.variable(std::string_view(op_).substr(start, open - start));
    const Chain c = field_chain(known_, op_, dot, v ? v->structure : -1);
    if (!take(c, true)) return false;
    op_.erase(dot, c.end - dot);
    const std::string offset = plus(c.offset);
    op_.insert(dot - 1, offset);
    resume_ = dot + offset.size();
    return true;
}

bool OperandRewriter::after_parenthesis(size_t dot)
{
    const size_t open = open_bracket_before(op_, dot - 1, '(', ')');
    if (open == std::string::npos) return false;
    const std::string_view inner = std::string_view(op_).substr(open + 1, dot - open - 2);
    const int32_t type = known_.index_of(blank_word(inner, 0));
    if (type < 0 || !equals_ignore_case(blank_word(inner, 1), "PTR")) return false;
    const std::string_view ptr = blank_word(inner, 1);
    std::string address(trim_view(inner.substr(size_t(ptr.data() - inner.data()) + ptr.size())));
    const Chain c = field_chain(known_, op_, dot, type);
    if (!take(c, true)) return false;
    const size_t close = address.rfind(']');
    if (close == std::string::npos) address += plus(c.offset);
    else address.insert(close, plus(c.offset));
    replace(open, c.end, address, resume_);
    return true;
}

OperandRewrite OperandRewriter::run()
{
    char quote = 0;
    for (size_t p = 0; p + 1 < op_.size() && r_.error.empty(); ++p) {
        const char c = op_[p];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c != '.' || p == 0 || !is_name_start(op_[p + 1])) continue;
        const char before = op_[p - 1];
        const bool done = before == ']'   ? after_bracket(p)
                          : before == ')' ? after_parenthesis(p)
                                          : is_name_char(before) && after_name(p);
        if (done) p = resume_ - 1;
    }
    return r_;
}

// TYPE, SIZE, SIZEOF, LENGTH and LENGTHOF of a structure type or variable: the number.
void rewrite_size_operators(const Structures& known, std::string& line)
{
    std::string_view pending;  // the operator just read
    size_t pending_at = 0;
    std::string out;
    size_t copied = 0;
    for_each_unquoted_word(line, [&](std::string_view word, size_t start) {
        const std::string_view op = pending;
        pending = {};
        for (std::string_view name : {"TYPE", "SIZE", "SIZEOF", "LENGTH", "LENGTHOF"})
            if (equals_ignore_case(word, name)) {
                pending = word;
                pending_at = start;
                return false;
            }
        if (op.empty()) return false;
        int32_t value = -1;
        const bool length = equals_ignore_case(op, "LENGTH") || equals_ignore_case(op, "LENGTHOF");
        if (const int32_t type = known.index_of(word); type >= 0) {
            value = length ? 1 : known.at(type).size;
        } else if (const StructVariable* v = known.variable(word)) {
            const int32_t size = known.at(v->structure).size;
            value = equals_ignore_case(op, "TYPE") ? size : length ? v->count : size * v->count;
        }
        const size_t end = start + word.size();
        if (value < 0 || (end < line.size() && line[end] == '.')) return false;
        out.append(line, copied, pending_at - copied).append(std::to_string(value));
        copied = start + word.size();
        return false;
    });
    if (copied == 0) return;
    out.append(line, copied);
    line.swap(out);
}

// Where the operands start, and whether they are an instruction's (which take a size).
struct Operands {
    size_t start = std::string::npos;
    bool sized = false;
};

Operands operands_of(std::string_view line)
{
    size_t at = 0;
    if (is_label_line(line)) at = line.find(':') + 1;
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return {};
    const size_t end = line.find(' ', at);
    if (end == std::string_view::npos) return {};
    // Data takes no size prefix, nor the address operand of LEA, LDS and LES.
    const std::string_view first = line.substr(at, end - at);
    if (is_data_keyword(first)) return {end, false};
    for (std::string_view address_only : {"LEA", "LDS", "LES"})
        if (equals_ignore_case(first, address_only)) return {end, false};
    const std::string_view second = blank_word(line.substr(end), 0);
    if (is_defining_word(second)) return {size_t(second.data() + second.size() - line.data()), false};
    return {end, true};
}

}  // namespace

std::string rewrite_structure_references(const Structures& known, std::string& line)
{
    rewrite_size_operators(known, line);
    if (line.find('.') == std::string::npos) return "";
    const Operands ops = operands_of(line);
    if (ops.start == std::string::npos) return "";
    std::string out = line.substr(0, ops.start);
    const std::string_view rest = std::string_view(line).substr(ops.start);
    bool changed = false;
    for (std::string_view piece : list_items(rest)) {
        std::string op(piece);
        const OperandRewrite r = OperandRewriter(known, op).run();
        if (!r.error.empty()) return r.error;
        changed = changed || op != piece;
        if (r.size != 0 && ops.sized && find_word(op, "PTR") == 0 && find_word(op, "OFFSET") == 0)
            op.insert(0, r.size == 1 ? "BYTE PTR " : r.size == 2 ? "WORD PTR " : "DWORD PTR ");
        out += out.size() == ops.start ? " " : ", ";
        out += op;
    }
    if (changed) line.swap(out);
    return "";
}

void rewrite_structure_expression(const Structures& known, std::string& text)
{
    rewrite_size_operators(known, text);
    if (text.find('.') != std::string::npos) OperandRewriter(known, text).run();
}
