// The MASM directives that decide which lines the passes get, worked out in one reading of the
// precompiled lines once the macros are expanded, in source order: conditional assembly, repeat
// blocks, "=" assignments, structures, and the directives that build nothing (%OUT, processor
// directives, PUBLIC, EXTRN, INCLUDELIB). Every line of the list stays one line (a directive an
// empty one) except a repeat block's header, which becomes the lines of all its repetitions, and
// a structure variable, which becomes its data lines.
#include <algorithm>
#include <unordered_set>

#include "platform/host.h"
#include "preprocess/conditionals.h"
#include "preprocess/directive_words.h"
#include "preprocess/line_syntax.h"
#include "preprocess/macros.h"
#include "preprocess/no_byte_directives.h"
#include "preprocess/preprocess.h"
#include "preprocess/preprocess_context.h"
#include "preprocess/structure_data.h"
#include "preprocess/structure_references.h"
#include "preprocess/word_substitution.h"
#include "text/word_walk.h"

namespace {

constexpr int kMaxDepth = 64;           // repeat blocks and the macros they call, one in another
constexpr int32_t kMaxWhile = 65536;    // repetitions of one WHILE
constexpr size_t kMaxAddedLines = 1 << 18;  // lines the repetitions may add to the source's
constexpr size_t kMaxVisits = 1 << 22;      // lines read, also those that write nothing ("=", IF)
constexpr size_t kEventInterval = 4096;

struct Block {
    std::vector<std::string> lines;
    std::vector<int32_t> origins;  // beside the lines while a listing is recorded
    // Worked out at the first block or structure that needs them, so that a header costs no
    // search of the lines after it: the ENDM of each repeat block, the next ENDS line.
    std::vector<size_t> block_ends, next_ends;
};

// Beside each line, the first line at or after it that is "ENDS" or "name ENDS".
std::vector<size_t> next_ends_lines(const std::vector<std::string>& lines)
{
    std::vector<size_t> next(lines.size() + 1, std::string::npos);
    for (size_t i = lines.size(); i-- > 0;) {
        const bool ends = equals_ignore_case(blank_word(lines[i], 0), "ENDS") ||
                          equals_ignore_case(blank_word(lines[i], 1), "ENDS");
        next[i] = ends ? i : next[i + 1];
    }
    return next;
}

// The name a line defines, for IFDEF: a label, or the first word before a defining word.
std::string_view defined_name(std::string_view line)
{
    if (is_label_line(line)) return trim_view(line.substr(0, line.find(':')));
    return is_defining_word(blank_word(line, 1)) ? blank_word(line, 0) : std::string_view();
}

class Walker {
public:
    explicit Walker(PreprocessContext& st) : st_(st), d_(st) {}
    void run();

private:
    void walk(Block& b, int depth);
    // Handles line i of the block; the index after the lines it took.
    size_t line(Block& b, size_t i, int depth, Conditionals& conditions);
    void split_label(Block& b, size_t i, bool active);
    size_t repeat(Block& b, size_t header, const DirectiveWord& w, int depth);
    void repetition(const Block& b, size_t header, size_t end, int depth, const std::string* parameter,
                    const std::string* value);
    void macro_call(const Block& b, size_t i, int depth);
    void flow(const Block& b, size_t i, const DirectiveWord& w);
    bool signed_variable(std::string_view name);
    size_t structure(Block& b, size_t header, int depth);
    bool structure_variable(const Block& b, size_t i);
    void emit(std::string line, const Block& b, size_t i);
    void drop(const Block& b, size_t i, int depth);
    std::optional<int32_t> constant(std::string_view expression) const;
    bool is_defined(std::string_view name);
    void error(const std::string& text) { addErr(st_, at_, text); }
    void finish();

    PreprocessContext& st_;
    DirectiveState& d_;
    std::vector<std::string> out_;
    std::vector<int32_t> out_origins_;
    int32_t at_ = 0;  // the working line errors name: where the lines of the top-level line start
    size_t bytes_ = 0;
    size_t line_bound_ = 0;
    size_t visits_ = 0;
    bool stopped_ = false;
    // The names the lines written so far define (read up to defined_upto_), for IFDEF.
    std::unordered_set<std::string, FoldedHash, FoldedEqual> defined_;
    size_t defined_upto_ = 0;
    // The variables of the source declared SBYTE, SWORD or SDWORD, read at the first compare.
    std::optional<std::unordered_set<std::string, FoldedHash, FoldedEqual>> signed_;
    const Block* top_ = nullptr;  // the source's lines while they are walked
};

void Walker::emit(std::string line, const Block& b, size_t i)
{
    bytes_ += line.size();
    out_.push_back(std::move(line));
    if (st_.line_origins.recording) out_origins_.push_back(b.origins[i]);
}

void Walker::drop(const Block& b, size_t i, int depth)
{
    if (depth == 0) emit("", b, i);
}

std::optional<int32_t> Walker::constant(std::string_view expression) const
{
    if (d_.structures.empty()) return constant_value(d_.assignments, expression);
    std::string text(expression);
    rewrite_structure_expression(d_.structures, text);
    return constant_value(d_.assignments, text);
}

bool Walker::is_defined(std::string_view name)
{
    if (d_.assignments.find(name) || d_.structures.index_of(name) >= 0 || d_.structures.variable(name)) return true;
    if (st_.macro_name_index.find(name) != st_.macro_name_index.end()) return true;
    if (index_EQU_entries(st_) && st_.equ_positions.find(name) != st_.equ_positions.end()) return true;
    for (; defined_upto_ < out_.size(); ++defined_upto_) {
        const std::string_view defined = defined_name(out_[defined_upto_]);
        if (!defined.empty()) defined_.emplace(defined);
    }
    return defined_.find(name) != defined_.end();
}

void Walker::run()
{
    if (!d_.walk_needed) return;
    auto& lines = st_.precompiled_lines;
    size_t first = 0;
    while (first < lines.size() && !needs_walk(lines[first], blank_word(lines[first], 0), blank_word(lines[first], 1)))
        ++first;
    if (first == lines.size()) return;
    const bool recording = st_.line_origins.recording;
    Block top;
    top.lines = std::move(lines);
    if (recording) top.origins = std::move(st_.line_origins.precompiled);
    line_bound_ = top.lines.size() + kMaxAddedLines;
    out_.reserve(top.lines.size());
    for (size_t i = 0; i < first; ++i) emit(std::move(top.lines[i]), top, i);
    top.lines.erase(top.lines.begin(), top.lines.begin() + long(first));
    if (recording) top.origins.erase(top.origins.begin(), top.origins.begin() + long(first));
    top_ = &top;
    walk(top, 0);
    top_ = nullptr;
    if (const std::string open = d_.flow.unclosed(); !open.empty() && !stopped_) error(open);
    finish();
    lines = std::move(out_);
    if (recording) st_.line_origins.precompiled = std::move(out_origins_);
}

void Walker::walk(Block& b, int depth)
{
    Conditionals conditions;
    for (size_t i = 0; i < b.lines.size();) {
        if (stopped_) {  // the lines left pass as they are, behind the error that stopped the walk
            if (depth == 0) emit(std::move(b.lines[i]), b, i);
            ++i;
            continue;
        }
        const size_t first_out = out_.size();
        if (depth == 0) st_.current_line = at_ = int32_t(first_out);
        const size_t next = line(b, i, depth, conditions);
        if (depth == 0) {
            const size_t n = out_.size() - first_out;
            if (n != 1) replace_working_line(st_, int32_t(first_out), int32_t(n));
            for (size_t j = i + 1; j < next; ++j) emit("", b, j);
            if ((i / kEventInterval) != (next / kEventInterval)) st_.host.process_events();
            if (!st_.compiling) stopped_ = true;
        }
        if (out_.size() > line_bound_ || bytes_ > st_.expansion_byte_bound || ++visits_ > kMaxVisits + line_bound_) {
            if (!stopped_) error("Repeat block expansion is too long!");
            stopped_ = true;
        }
        i = next;
    }
    if (conditions.depth() > 0 && !stopped_) error("IF without ENDIF");
}

size_t Walker::line(Block& b, size_t i, int depth, Conditionals& conditions)
{
    std::string& text = b.lines[i];
    split_label(b, i, conditions.active());
    const DirectiveWord w = directive_word(text);
    switch (w.kind) {
    case DirectiveKind::condition:
    case DirectiveKind::else_condition:
    case DirectiveKind::else_branch:
    case DirectiveKind::end_condition: {
        const std::string e = conditions.apply(w, [&] {
            return test_condition(
                w.test, w.operand, [this](std::string_view x) { return constant(x); },
                [this](std::string_view name) { return is_defined(name); });
        });
        if (!e.empty()) error(e);
        drop(b, i, depth);
        return i + 1;
    }
    default: break;
    }
    if (!conditions.active() || (text.empty() && depth > 0)) {
        drop(b, i, depth);
        return i + 1;
    }
    if (w.kind == DirectiveKind::flow) {
        flow(b, i, w);
        return i + 1;
    }
    switch (w.kind) {
    case DirectiveKind::repeat:
    case DirectiveKind::repeat_each:
    case DirectiveKind::repeat_chars:
    case DirectiveKind::repeat_while: return repeat(b, i, w, depth);
    default: break;
    }
    if (apply_no_byte_directive(st_, w, at_)) {
        drop(b, i, depth);
        return i + 1;
    }
    if (const std::optional<AssignmentLine> a = assignment_of(text)) {
        Assigned r = assign(d_.assignments, *a, [this](std::string_view x) { return constant(x); });
        if (!r.error.empty()) error(r.error);
        if (auto it = d_.assignments.bindings.find(a->name); it != d_.assignments.bindings.end())
            it->second.first_line = std::min(it->second.first_line, out_.size());
        if (r.line.empty()) drop(b, i, depth);
        else emit(std::move(r.line), b, i);
        return i + 1;
    }
    const std::string_view second = blank_word(text, 1);
    if (equals_ignore_case(second, "STRUC") || equals_ignore_case(second, "STRUCT")) return structure(b, i, depth);
    if (!d_.structures.empty() && structure_variable(b, i)) return i + 1;
    if (depth > 0 && get_MACRO_index(st_, text) != -1) {
        macro_call(b, i, depth);
        return i + 1;
    }
    substitute_assignments(d_.assignments, text);
    emit(std::move(text), b, i);
    return i + 1;
}

// A label in front of a directive (a macro call's label lands on the first line of the body,
// which may be an IF) is a line of its own, where the directive stands.
void Walker::split_label(Block& b, size_t i, bool active)
{
    std::string& text = b.lines[i];
    if (!is_label_line(text)) return;
    const size_t colon = text.find(':');
    const std::string_view rest = trim_view(std::string_view(text).substr(colon + 1));
    if (rest.empty() || directive_word(rest).kind == DirectiveKind::none) return;
    std::string directive(rest);
    text.erase(colon + 1);
    if (active) emit(std::move(text), b, i);
    text = std::move(directive);
}

size_t Walker::repeat(Block& b, size_t header, const DirectiveWord& w, int depth)
{
    const std::string keyword(blank_word(b.lines[header], 0));
    if (b.block_ends.empty()) b.block_ends = repeat_block_ends(b.lines);
    const std::optional<size_t> end =
        b.block_ends[header] == std::string::npos ? std::nullopt : std::optional<size_t>(b.block_ends[header]);
    if (!end) {
        error(keyword + " without ENDM");
        drop(b, header, depth);
        return header + 1;
    }
    if (depth >= kMaxDepth) {
        error("Repeat blocks and macros nested too deeply: " + b.lines[header]);
        stopped_ = true;
        return *end + 1;
    }
    switch (w.kind) {
    case DirectiveKind::repeat: {
        const std::optional<int32_t> n = constant(w.operand);
        if (!n) error(keyword + " needs a constant count: " + std::string(w.operand));
        for (int32_t k = 0; n && k < *n && !stopped_; ++k) repetition(b, header, *end, depth, nullptr, nullptr);
        break;
    }
    case DirectiveKind::repeat_each:
    case DirectiveKind::repeat_chars: {
        const bool each = w.kind == DirectiveKind::repeat_each;
        const std::optional<RepeatValues> v = each ? each_values(w.operand) : char_values(w.operand);
        if (!v) error(keyword + (each ? " needs a parameter and a list in < >: " : " needs a parameter and characters: ") +
                      std::string(w.operand));
        for (size_t k = 0; v && k < v->values.size() && !stopped_; ++k)
            repetition(b, header, *end, depth, &v->parameter, &v->values[k]);
        break;
    }
    default:
        for (int32_t k = 0; !stopped_; ++k) {
            const std::optional<int32_t> c = constant(w.operand);
            if (!c) error("WHILE needs a constant condition: " + std::string(w.operand));
            if (!c || *c == 0) break;
            if (k == kMaxWhile) {
                error("WHILE repeats more than 65536 times: " + std::string(w.operand));
                break;
            }
            repetition(b, header, *end, depth, nullptr, nullptr);
        }
    }
    return *end + 1;
}

void Walker::repetition(const Block& b, size_t header, size_t end, int depth, const std::string* parameter,
                        const std::string* value)
{
    Block body;
    body.lines.assign(b.lines.begin() + long(header) + 1, b.lines.begin() + long(end));
    LineOrigins& o = st_.line_origins;
    for (size_t j = header + 1; j < end; ++j) {
        if (parameter) substitute_words(body.lines[j - header - 1], {*parameter}, {*value}, st_.substitution_buffer);
        if (o.recording) body.origins.push_back(expansion_origin(o, b.origins[j], b.origins[header]));
    }
    walk(body, depth + 1);
}

void Walker::flow(const Block& b, size_t i, const DirectiveWord& w)
{
    const std::string_view word = blank_word(b.lines[i], 0);
    FlowLines f = d_.flow.expand(word, w.operand, [this](std::string_view name) { return signed_variable(name); });
    if (!f.error.empty()) error(f.error);
    for (std::string& line : f.lines) emit(std::move(line), b, i);
}

bool Walker::signed_variable(std::string_view name)
{
    if (!signed_) {
        // The lines walked so far are in out_, the rest still in the top block.
        signed_.emplace();
        const auto read = [this](const std::vector<std::string>& lines) {
            for (const std::string& line : lines) {
                const std::string_view type = blank_word(line, 1);
                if (equals_ignore_case(type, "SBYTE") || equals_ignore_case(type, "SWORD") ||
                    equals_ignore_case(type, "SDWORD"))
                    signed_->emplace(blank_word(line, 0));
            }
        };
        read(out_);
        if (top_) read(top_->lines);
    }
    return signed_->count(std::string(name)) > 0;
}

void Walker::macro_call(const Block& b, size_t i, int depth)
{
    if (depth >= kMaxDepth) {
        error("Repeat blocks and macros nested too deeply: " + b.lines[i]);
        stopped_ = true;
        return;
    }
    Block body;
    const int32_t caller = st_.line_origins.recording ? b.origins[i] : -1;
    if (!expand_MACRO_call(st_, b.lines[i], at_, "Unterminated inner MACRO definition!", body.lines, caller)) {
        stopped_ = true;
        return;
    }
    if (st_.line_origins.recording) body.origins = st_.line_origins.body;
    walk(body, depth + 1);
}

size_t Walker::structure(Block& b, size_t header, int depth)
{
    const std::string name(blank_word(b.lines[header], 0));
    if (b.next_ends.empty()) b.next_ends = next_ends_lines(b.lines);
    const size_t end = b.next_ends[header + 1];
    if (end == std::string::npos) {
        error("STRUC without ENDS: " + name);
        drop(b, header, depth);
        return header + 1;
    }
    const std::string_view closing = blank_word(b.lines[end], 0);
    if (!equals_ignore_case(closing, "ENDS") && !equals_ignore_case(closing, name))
        error("The structure " + name + " ends with: " + b.lines[end]);
    std::vector<std::string_view> fields;
    for (size_t j = header + 1; j < end; ++j)
        if (!b.lines[j].empty()) fields.push_back(b.lines[j]);
    Structure s;
    s.name = name;
    const std::string e = lay_out_structure(d_.structures, fields, [this](std::string_view x) { return constant(x); }, s);
    if (!e.empty()) error(e);
    else if (d_.structures.index_of(name) >= 0) error("Structure defined twice: " + name);
    else d_.structures.add(std::move(s));
    drop(b, header, depth);
    return end + 1;
}

bool Walker::structure_variable(const Block& b, size_t i)
{
    const std::string& text = b.lines[i];
    const std::string_view first = blank_word(text, 0);
    std::string_view name;
    std::string_view type_word = first;
    int32_t type = d_.structures.index_of(first);
    if (type < 0) {
        name = first;
        type_word = blank_word(text, 1);
        type = d_.structures.index_of(type_word);
        if (type < 0) return false;
    }
    std::string values(trim_view(std::string_view(text).substr(size_t(type_word.data() - text.data()) + type_word.size())));
    substitute_assignments(d_.assignments, values);
    StructureData data =
        ::structure_variable(d_.structures, type, name, values, [this](std::string_view x) { return constant(x); });
    if (!data.error.empty()) error(data.error);
    if (!name.empty()) d_.structures.add_variable(name, {type, data.count});
    for (std::string& line : data.lines) emit(std::move(line), b, i);
    return true;
}

void Walker::finish()
{
    if (d_.assignments.empty() && d_.structures.empty()) return;
    // A name used above its first assignment takes the last value, as the second pass of a
    // two-pass assembler sees it; a structure variable may be defined below its first use.
    for (size_t k = 0; k < out_.size(); ++k) {
        std::string& line = out_[k];
        if (line.empty()) continue;
        if (blank_word(line, 1) != "=") substitute_assignments(d_.assignments, line, k + 1);
        if (d_.structures.empty()) continue;
        const std::string e = rewrite_structure_references(d_.structures, line);
        if (!e.empty()) addErr(st_, int32_t(k), e);
    }
}

}  // namespace

void walk_directives(PreprocessContext& st)
{
    Walker(st).run();
}
