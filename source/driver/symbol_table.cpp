/*
 * Keeps the program's names in two tables: lookups read the primary one, while add_symbol fills
 * the current one. The scan at the end of the file first fills the primary table with names and
 * sizes at offset 0, so that a name can be found before its place is known. symbol_Tables_EQUAL
 * then tells whether the two agree, and promote_symbols copies the current table over the primary
 * one.
 */
#include "driver/symbol_table.h"

#include <algorithm>
#include <array>

#include "driver/asm_state.h"
#include "driver/diagnostics.h"
#include "driver/structure.h"
#include "encoding/operand_text.h"
#include "encoding/operand_tests.h"
#include "numbers/literals.h"
#include "settings/translations.h"

// Shape is everything but the offsets, compared in definition order; the same names in another
// order are another shape.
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
    // The new version exceeds both tables' versions: with 5 here and 9 there it becomes 10, so it
    // repeats no number either table has had.
    offsets_version_ = std::max(offsets_version_, other.offsets_version_) + 1;
    if (same_shape(other)) {
        // Only offsets differ, so record positions, the name index and the shape version all
        // remain valid.
        for (size_t i = 0; i < records_.size(); ++i) records_[i].offset = other.records_[i].offset;
        return *this;
    }
    shape_version_ = std::max(shape_version_, other.shape_version_) + 1;
    records_ = other.records_;
    // The index holds positions in the old records, so it must start again from zero.
    first_index_.clear();
    indexed_ = 0;
    return *this;
}

void SymbolTable::clear()
{
    // Versions count on instead of restarting, so an emptied table is not mistaken for an earlier
    // state.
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

// append leaves the index alone; the next search here adds the records that came since. The
// returned pointer leads into the record vector, so it must not be kept across an append or a
// clear.
const SymbolRecord* SymbolTable::find(std::string_view upper_name) const
{
    for (; indexed_ < records_.size(); ++indexed_)
        first_index_.emplace(records_[indexed_].name, indexed_);  // keeps the first record of a name
    auto it = first_index_.find(upper_name);
    return it == first_index_.end() ? nullptr : &records_[it->second];
}

namespace {
bool is_blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

size_t index_of(const SymbolTable& table, std::string_view name)
{
    const SymbolRecord* r = table.find(name);
    // The table's size stands for not found; being larger than any index, it loses every std::min
    // in first_named.
    return r ? size_t(r - table.records().data()) : table.size();
}

// The earliest-defined record named by the whole text or by one of its tokens.
const SymbolRecord* first_named(const SymbolTable& table, std::string_view cleaned)
{
    size_t best = index_of(table, cleaned);
    const std::string_view text(cleaned);
    size_t start = std::string::npos;
    // One step past the end closes the last token, and testing the size first keeps that step from
    // reading a character. If two tokens name records 7 and 3, record 3 is the result.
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

SymbolRecord make_record(const std::string& name, int32_t offset, int16_t size, const std::string& kind,
                         const std::string& segment)
{
    // Names are put in upper case for both tables here, so spelling does not set a scanned name
    // apart from the same name defined in a pass.
    return SymbolRecord{to_upper(name), offset, size, kind, segment};
}
}

void clear_primary_symbols(AsmState& st) { st.primary_symbols.clear(); }
void clear_current_symbols(AsmState& st) { st.current_symbols.clear(); }

void add_primary_symbol(AsmState& st, const std::string& name, int32_t offset, int16_t size,
                        const std::string& kind, const std::string& segment)
{
    st.primary_symbols.append(make_record(name, offset, size, kind, segment));
}

void add_symbol(AsmState& st, const std::string& name, int32_t offset, int16_t size,
                const std::string& kind, const std::string& segment)
{
    st.current_symbols.append(make_record(name, offset, size, kind, segment));
}

bool symbol_Tables_EQUAL(const AsmState& st)
{
    // Only the lookup table's records are compared; a shorter current table counts as equal.
    const auto& lookup = st.primary_symbols.records();
    const auto& current = st.current_symbols.records();
    size_t n = std::min(lookup.size(), current.size());
    for (size_t i = 0; i < n; ++i)
        if (!(lookup[i] == current[i])) return false;
    return true;
}

void promote_symbols(AsmState& st)
{
    // Through the assignment above, a table with moved offsets alone keeps its shape version.
    st.primary_symbols = st.current_symbols;
}

// The whole text must be a name once its prefixes are off. An empty result means unknown, which a
// plain 0 could not tell from a symbol at offset 0.
std::optional<int32_t> offset_named(const SymbolTable& table, std::string_view text)
{
    const SymbolRecord* r = table.find(strip_segment_override_view(strip_size_prefix_view(text)));
    return r ? std::optional<int32_t>(r->offset) : std::nullopt;
}

// Unlike offset_named, this also accepts a name among the tokens of a longer text. 0 means that
// nothing was found.
int16_t size_named(const SymbolTable& table, std::string_view text)
{
    const std::string_view cleaned = strip_segment_override_view(text);
    if (is_blank(cleaned)) return 0;
    const SymbolRecord* r = first_named(table, cleaned);
    return r ? r->size : 0;
}

// A symbol wins over evaluation. Without fallback an unknown name gives 0.
int16_t get_var_offset(AsmState& st, std::string_view text, bool fallback)
{
    if (const std::optional<int32_t> offset = offset_named(st.primary_symbols, text)) return to_signed_int(*offset);
    return fallback ? evalExpr(st, text) : 0;
}

int16_t get_symbol_size(AsmState& st, std::string_view text) { return size_named(st.primary_symbols, text); }

// Gives one field as text; blank text, an unknown name and a field outside 0 to 4 all give an
// empty string.
std::string get_parameter_from_SYMBOL_TABLE(AsmState& st, const std::string& text, int field)
{
    const std::string_view cleaned = strip_segment_override_view(text);
    if (is_blank(cleaned)) return "";
    const SymbolRecord* r = st.primary_symbols.find(cleaned);
    if (!r) return "";
    switch (field) {
    case 0: return r->name;
    case 1: return std::to_string(r->offset);
    case 2: return std::to_string(r->size);
    case 3: return r->kind;
    case 4: return r->segment;
    default: return "";
    }
}

namespace {
// Views into the line and literals: most lines define nothing, and build no strings for it.
struct ScannedName {
    std::string_view name;  // as written in the line
    // 1 and 2 are bytes per DB or DW item; -1 marks labels and procedures, -5 segments.
    int16_t size = 0;
    std::string_view kind;
    std::string_view segment = "(NOSEG)";
};

// What the first scan sees on one line; an empty name when the line defines nothing.
ScannedName scan_definition(std::string_view line)
{
    const LineWords words = line_words(line);
    const std::string_view first = words.first;
    // Data comes before the label test, so a colon later in such a line cannot make it a label.
    if (equals_ignore_case(words.second, "DB")) return {first, 1, "VAR"};
    if (equals_ignore_case(words.second, "DW")) return {first, 2, "VAR"};
    if (!is_label_line(line)) {
        if (words.proc) {
            bool far = to_upper(std::string(line)).find(" FAR") != std::string::npos;
            return {first, -1, far ? "FAR" : "NEAR"};
        }
        if (words.segment) return {first, -5, "SEGMENT", "(ITSELF)"};
        return {};
    }
    std::string_view name = line.substr(0, line.find(':'));
    // A segment register before the colon is an override, not a label.
    if (equals_ignore_case(name, "CS") || equals_ignore_case(name, "DS") || equals_ignore_case(name, "ES") ||
        equals_ignore_case(name, "SS"))
        return {};
    return {name, -1, "LABEL"};
}
}

void build_primary_SymbolTable(AsmState& st)
{
    clear_primary_symbols(st);
    for (size_t i = 0; i < st.lst_Precompiled.size(); ++i) {
        st.current_line = int32_t(i);
        ScannedName d = scan_definition(untabbed(st.line_buffer, st.lst_Precompiled[i]));
        if (d.name.empty() || d.name == kLF) continue;
        std::string name(d.name);
        // Each size recorded here is nonzero, so 0 means a new name. The first duplicate ends the
        // scan, leaving only the names above it in the table.
        if (get_symbol_size(st, name) != 0) {
            addErr(st, st.current_line, cMT(st, "Duplicate declaration of:") + " " + name);
            showErrorBuffer(st);
            return;
        }
        // The name is copied out of the line here, because the view does not outlive it.
        add_primary_symbol(st, name, 0, d.size, std::string(d.kind), std::string(d.segment));
    }
}
