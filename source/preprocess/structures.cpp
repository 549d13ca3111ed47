/*
 * Keeps structure types and the variables declared with them for lookup by name, and turns the
 * field lines of a type into offsets and sizes. lay_out_structure fills a Structure line by line
 * and looks up nested types in the known table, so a type must be added before another can contain
 * it. Types are referred to by their place in one list, and both name maps share a table of first
 * letters that lets a lookup fail without hashing.
 */
#include "preprocess/structures.h"

#include "preprocess/directive_words.h"
#include "text/word_walk.h"

const StructField* Structure::field(std::string_view field_name) const
{
    for (const StructField& f : fields)
        if (!f.name.empty() && equals_ignore_case(f.name, field_name)) return &f;
    return nullptr;
}

void Structures::clear()
{
    list_.clear();
    index_.clear();
    variables_.clear();
    first_chars_.fill(false);
}

int32_t Structures::index_of(std::string_view name) const
{
    if (name.empty() || !may_name(name[0])) return -1;
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

void Structures::add(Structure s)
{
    mark_first_letter(first_chars_, s.name[0]);
    // The place is taken before push_back, so it is the one the structure gets; the move comes
    // last because s.name is still read here.
    index_.emplace(s.name, int32_t(list_.size()));
    list_.push_back(std::move(s));
}

void Structures::add_variable(std::string_view name, StructVariable v)
{
    // The name must not be empty: its first character is read unchecked.
    mark_first_letter(first_chars_, name[0]);
    variables_.emplace(std::string(name), v);
}

const StructVariable* Structures::variable(std::string_view name) const
{
    if (name.empty() || !may_name(name[0])) return nullptr;
    const auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : &it->second;
}

const StructField* Structures::any_field(std::string_view name, bool& ambiguous) const
{
    const StructField* found = nullptr;
    ambiguous = false;
    for (const Structure& s : list_) {
        const StructField* f = s.field(name);
        if (f == nullptr) continue;
        if (found == nullptr) found = f;
        else if (f->offset != found->offset || f->item_size != found->item_size) ambiguous = true;
    }
    return found;
}

namespace {

// The text after word `n` of a line.
std::string_view after_word(std::string_view line, std::string_view word)
{
    // The word must be a view into this same line, since its place comes from the difference of
    // the two pointers.
    return trim_view(line.substr(size_t(word.data() + word.size() - line.data())));
}

int32_t align_up(int32_t offset, int32_t n)
{
    // Rounds up to a multiple of n: 5 with n = 4 gives 8 / 4 * 4 = 8, and 8 gives 11 / 4 * 4 = 8
    // again.
    return (offset + n - 1) / n * n;
}

}  // namespace

std::string lay_out_structure(const Structures& known, const std::vector<std::string_view>& field_lines,
                              const ConstantValue& constant, Structure& s)
{
    for (std::string_view line : field_lines) {
        const std::string_view first = blank_word(line, 0);
        if (equals_ignore_case(first, "EVEN") || equals_ignore_case(first, "ALIGN")) {
            const std::optional<int32_t> n = equals_ignore_case(first, "EVEN") ? 2 : constant(after_word(line, first));
            // A power of 2 shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4
            // and is refused.
            if (!n || *n <= 0 || (*n & (*n - 1)) != 0) return "ALIGN needs a power of 2: " + std::string(line);
            s.size = align_up(s.size, *n);
            continue;
        }
        StructField f;
        std::string_view keyword = first;
        if (data_item_size(first) == 0 && known.index_of(first) < 0) {
            f.name = std::string(first);
            keyword = blank_word(line, 1);
        }
        f.structure = known.index_of(keyword);
        f.item_size = f.structure >= 0 ? known.at(f.structure).size : data_item_size(keyword);
        // A nested type may have size 0, so the size alone does not decide.
        if (f.item_size == 0 && f.structure < 0) return "Not a field of a structure: " + std::string(line);
        f.keyword = to_upper(std::string(keyword));
        f.init = std::string(after_word(line, keyword));
        if (f.init.empty()) f.init = f.structure >= 0 ? "<>" : "?";
        const std::optional<int32_t> count = item_count(f.init, f.structure >= 0 ? 0 : f.item_size, constant);
        if (!count) return "Field count cannot be evaluated: " + std::string(line);
        if (!f.name.empty() && s.field(f.name)) return "Field defined twice: " + f.name;
        f.count = *count;
        // Fields follow one another without padding: a one-byte field and then a two-byte one get
        // offsets 0 and 1, and the size becomes 3.
        f.offset = s.size;
        s.size += f.size();
        s.fields.push_back(std::move(f));
    }
    return "";
}
