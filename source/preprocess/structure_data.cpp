#include "preprocess/structure_data.h"

#include "text/word_walk.h"

namespace {

// Longest data line written: far below any limit of the passes.
constexpr size_t kLineLength = 800;

// Collects items into lines, one line per run of the same directive.
class DataLines {
public:
    explicit DataLines(std::vector<std::string>& out) : out_(out) {}
    void add(std::string_view directive, std::string_view items)
    {
        if (directive != directive_ || line_.size() + items.size() > kLineLength) flush();
        if (line_.empty()) {
            directive_ = std::string(directive);
            line_ = directive_ + " ";
        } else {
            line_ += ",";
        }
        line_ += items;
    }
    void flush()
    {
        if (!line_.empty()) out_.push_back(std::move(line_));
        line_.clear();
        directive_.clear();
    }

private:
    std::vector<std::string>& out_;
    std::string directive_, line_;
};

struct Writer {
    const Structures& known;
    const ConstantValue& constant;
    DataLines lines;
    std::string error;
    int32_t count = 0;

    // `top`: the structures of the variable itself, which are counted.
    void values(int32_t type, std::string_view list, bool top);
    void instance(int32_t type, std::string_view overrides, bool top);
    void field(const StructField& f, std::string_view value);
};

// The text inside <...> or {...}, or nothing when the item is not so enclosed.
std::optional<std::string_view> enclosed(std::string_view item)
{
    if (item.size() < 2) return std::nullopt;
    if ((item.front() == '<' && item.back() == '>') || (item.front() == '{' && item.back() == '}'))
        return item.substr(1, item.size() - 2);
    return std::nullopt;
}

void Writer::values(int32_t type, std::string_view list, bool top)
{
    for (std::string_view item : list_items(list)) {
        if (!error.empty()) return;
        if (const std::optional<DupItem> dup = dup_item(item)) {
            const std::optional<int32_t> n = constant(dup->count);
            if (!n) {
                error = "DUP count cannot be evaluated: " + std::string(dup->count);
                return;
            }
            for (int32_t k = 0; k < *n && error.empty(); ++k) values(type, dup->items, top);
        } else if (const std::optional<std::string_view> inner = enclosed(item)) {
            instance(type, *inner, top);
        } else if (item.empty() || item == "?") {
            instance(type, "", top);
        } else {
            error = "A structure value is written <...>: " + std::string(item);
        }
    }
}

void Writer::instance(int32_t type, std::string_view overrides, bool top)
{
    const Structure& s = known.at(type);
    const std::vector<std::string_view> given = list_items(overrides);
    if (given.size() > s.fields.size() && !(s.fields.empty() && given.size() == 1 && given[0].empty())) {
        error = "More values than fields in " + s.name + ": <" + std::string(overrides) + ">";
        return;
    }
    for (size_t i = 0; i < s.fields.size() && error.empty(); ++i)
        field(s.fields[i], i < given.size() ? given[i] : std::string_view());
    if (top) ++count;
}

void Writer::field(const StructField& f, std::string_view value)
{
    if (f.structure >= 0) return values(f.structure, value.empty() ? std::string_view(f.init) : value, false);
    const std::string_view directive = data_directive(f.keyword);
    if (value.empty()) return lines.add(directive, f.init);
    const std::optional<int32_t> n = item_count(value, f.item_size, constant);
    if (!n || *n > f.count) {
        error = "The value does not fit field " + (f.name.empty() ? f.keyword : f.name) + ": " + std::string(value);
        return;
    }
    // A shorter string is padded with blanks, other values with zeros.
    std::string padded(value);
    const bool text = value.find_first_of("'\"") != std::string_view::npos;
    for (int32_t k = *n; k < f.count; ++k) padded += text && f.item_size == 1 ? ",32" : ",0";
    lines.add(directive, padded);
}

}  // namespace

StructureData structure_variable(const Structures& known, int32_t type, std::string_view name,
                                 std::string_view values, const ConstantValue& constant)
{
    StructureData data;
    if (!name.empty()) data.lines.push_back(std::string(name) + " LABEL " + known.at(type).name);
    Writer w{known, constant, DataLines(data.lines), "", 0};
    w.values(type, values, true);
    w.lines.flush();
    data.count = w.count;
    data.error = w.error;
    return data;
}
