/*
 * Keeps symbol records in definition order, with a name index built on demand, and carries them
 * from one pass to the next. A pass appends to the current table through add_symbol, while lookups
 * go to the primary one through find or first_named. After the pass, symbol_tables_equal compares
 * the two and promote_symbols copies current over primary. Each change raises a version number,
 * which lets results worked out from a table be recognised as stale.
 */
#include "numbers/symbol_table.h"

#include <algorithm>
#include <array>

#include "text/case_fold.h"

// Fields left out here must be copied by the assignment's same-shape branch, or they would keep
// their old values there.
bool SymbolTable::same_shape(const SymbolTable& other) const
{
    if (records_.size() != other.records_.size()) return false;
    for (size_t i = 0; i < records_.size(); ++i) {
        const SymbolRecord& a = records_[i];
        const SymbolRecord& b = other.records_[i];
        if (a.name != b.name || a.size != b.size || a.kind != b.kind || a.segment != b.segment) return false;
    }
    return true;
}

SymbolTable& SymbolTable::operator=(const SymbolTable& other)
{
    // One above both tables' versions, so a result stored under either is seen as stale: 5 and 9
    // give 10.
    offsets_version_ = std::max(offsets_version_, other.offsets_version_) + 1;
    // Equal names in equal order leave every index position valid, so the index and the shape
    // version stay.
    if (same_shape(other)) {
        for (size_t i = 0; i < records_.size(); ++i) {
            SymbolRecord& r = records_[i];
            const SymbolRecord& o = other.records_[i];
            r.offset = o.offset;
            r.items = o.items;
            r.first_items = o.first_items;
        }
        return *this;
    }
    shape_version_ = std::max(shape_version_, other.shape_version_) + 1;
    records_ = other.records_;
    // The stored positions belong to the replaced records; the next find builds the index anew.
    first_index_.clear();
    indexed_ = 0;
    return *this;
}

// The versions go up instead of back to 0, so a refilled table cannot repeat a number it had
// before.
void SymbolTable::clear()
{
    ++shape_version_;
    ++offsets_version_;
    records_.clear();
    first_index_.clear();
    indexed_ = 0;
}

void SymbolTable::append(SymbolRecord record)
{
    ++shape_version_;
    ++offsets_version_;
    records_.push_back(std::move(record));
}

// Const, yet it extends the index, so two threads must not search one table at once. The pointer
// goes into the record vector and may dangle after an append.
const SymbolRecord* SymbolTable::find(std::string_view upper_name) const
{
    for (; indexed_ < records_.size(); ++indexed_)
        first_index_.emplace(records_[indexed_].name, indexed_);  // keeps the first record of a name
    auto it = first_index_.find(upper_name);
    return it == first_index_.end() ? nullptr : &records_[it->second];
}

// The index is not checked: it must be that of an existing record.
void SymbolTable::set_items(size_t index, int32_t items, int32_t first_items)
{
    // Not part of the shape: the answers that read counts are worked out again for every table.
    ++offsets_version_;
    records_[index].items = items;
    records_[index].first_items = first_items;
}

namespace {
// A missing name gives table.size(), which is above every real index, so std::min in first_named
// drops it.
size_t index_of(const SymbolTable& table, std::string_view name)
{
    const SymbolRecord* r = table.find(name);
    return r ? size_t(r - table.records().data()) : table.size();
}

}  // namespace

// Definition order decides, not order in the text: with LEN at index 1 and BUF at 3, "BUF+LEN"
// gives LEN.
const SymbolRecord* first_named(const SymbolTable& table, std::string_view cleaned)
{
    size_t best = index_of(table, cleaned);
    const std::string_view text(cleaned);
    size_t start = std::string::npos;
    for (size_t i = 0; i <= cleaned.size(); ++i) {
        bool delimiter = i == cleaned.size() || is_token_delimiter(cleaned[i]);
        if (!delimiter) {
            if (start == std::string::npos) start = i;
            continue;
        }
        if (start != std::string::npos) {
            // A token that is the whole text has been looked up already.
            if (i - start < cleaned.size()) best = std::min(best, index_of(table, text.substr(start, i - start)));
            start = std::string::npos;
        }
    }
    return best < table.size() ? &table.records()[best] : nullptr;
}

namespace {
// The item counts stay 0 until set_items fills them in.
SymbolRecord make_record(const std::string& name, int32_t offset, int16_t size, const std::string& kind,
                         const std::string& segment)
{
    return SymbolRecord{to_upper(name), offset, size, kind, segment};
}
}  // namespace

void clear_primary_symbols(SymbolState& st)
{
    st.primary_symbols.clear();
}
void clear_current_symbols(SymbolState& st)
{
    st.current_symbols.clear();
}

void add_primary_symbol(SymbolState& st, const std::string& name, int32_t offset, int16_t size, const std::string& kind,
                        const std::string& segment)
{
    st.primary_symbols.append(make_record(name, offset, size, kind, segment));
}

void add_symbol(SymbolState& st, const std::string& name, int32_t offset, int16_t size, const std::string& kind,
                const std::string& segment)
{
    st.current_symbols.append(make_record(name, offset, size, kind, segment));
}

bool symbol_tables_equal(const SymbolState& st, bool compare_items)
{
    // Only the lookup table's records are compared; a shorter current table counts as equal.
    const auto& lookup = st.primary_symbols.records();
    const auto& current = st.current_symbols.records();
    size_t n = std::min(lookup.size(), current.size());
    for (size_t i = 0; i < n; ++i) {
        const SymbolRecord& a = lookup[i];
        const SymbolRecord& b = current[i];
        // Integers come first, so the strings are compared only when offset and size agree.
        if (a.offset != b.offset || a.size != b.size || a.name != b.name || a.kind != b.kind || a.segment != b.segment)
            return false;
        if (compare_items && (a.items != b.items || a.first_items != b.first_items)) return false;
    }
    return true;
}

// Run this after symbol_tables_equal, since the copy makes both tables alike.
void promote_symbols(SymbolState& st)
{
    st.primary_symbols = st.current_symbols;
}
