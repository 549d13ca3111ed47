#include "driver/line_results.h"

#include <algorithm>
#include <span>

#include "driver/asm_state.h"
#include "driver/structure.h"
#include "encoding/operand_text.h"
#include "preprocess/data_directives.h"

namespace {
// More fixups than an instruction has operands would mean the encoders noted one twice.
constexpr size_t kMostFixups = 4;

LineStructure structure_of(const AsmState& st)
{
    return {st.proc_name,   st.proc_distance, st.segment_name, st.segment_class,
            st.entry_label, st.proc_line,     st.segment_start};
}

bool same_structure(const AsmState& st, const LineStructure& s)
{
    return st.segment_start == s.segment_start && st.proc_line == s.proc_line && st.proc_name == s.proc_name &&
           st.proc_distance == s.proc_distance && st.segment_name == s.segment_name &&
           st.segment_class == s.segment_class && st.entry_label == s.entry_label;
}

LineMarks marks_of(const AsmState& st)
{
    return {st.org_wrap_base,
            uint32_t(st.segment_sizes.size()),
            uint32_t(st.segment_names.size()),
            uint32_t(st.error_list.size()),
            st.org_100h_seen,
            st.org_7C00h_seen,
            st.segment_overflow_reported,
            st.binf_wanted};
}

// The failure flag as the line left it: raised, or as it found it.
void set_failed(AsmState& st, bool failed)
{
    if (failed) st.operand_tests.apply(FlagEffect::Raised);
    else st.operand_tests.clear_failed();
}

// Where the name a line defines ends (a label before its colon, a variable before DB or DW),
// 0 when it defines none: the definition takes the location, not the name's last offset.
size_t defined_name_end(const std::string& line)
{
    if (is_label_line(line)) return line.find(':');
    const size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string::npos) return 0;
    return data_line_directive(line).named ? blank : 0;
}

uint8_t folded(char c)
{
    return static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
}

uint64_t length_bit(size_t length)
{
    return uint64_t(1) << std::min<size_t>(length, 63);
}

// The entries of a span of the pool.
template <typename T>
std::span<T> view(std::vector<T>& pool, PoolSpan s)
{
    return {pool.data() + s.at, s.size};
}
template <typename T>
std::span<const T> view(const std::vector<T>& pool, PoolSpan s)
{
    return {pool.data() + s.at, s.size};
}

// Puts the entries in the span's place when they fit, otherwise at the pool's end.
template <typename T, typename It>
void store(std::vector<T>& pool, PoolSpan& s, It first, It last)
{
    const size_t n = size_t(last - first);
    if (n > s.size) {
        s.at = uint32_t(pool.size());
        pool.resize(pool.size() + n);
    }
    std::copy(first, last, pool.begin() + std::ptrdiff_t(s.at));
    s.size = uint32_t(n);
}

// What the list gained from `before` on.
template <typename T>
std::vector<T> added(const std::vector<T>& list, size_t before)
{
    return {list.begin() + std::ptrdiff_t(before), list.end()};
}
}  // namespace

bool LineResults::names_are_plain(const SymbolTable& lookup)
{
    // A name with a delimiter in it could be looked up without being a word of the line.
    if (checked_shape_ != lookup.shape_version()) {
        checked_shape_ = lookup.shape_version();
        plain_names_ = true;
        name_lengths_.fill(0);
        for (const SymbolRecord& r : lookup.records()) {
            for (char c : r.name)
                if (is_token_delimiter(c)) plain_names_ = false;
            if (!r.name.empty()) name_lengths_[folded(r.name[0])] |= length_bit(r.name.size());
        }
    }
    return plain_names_;
}

// Every symbol named in the line but the one it defines: a superset of those the line's lookups
// can have read, as every lookup takes a name out of the line between delimiters. The symbols
// stay the same while the table keeps its shape; their offsets are taken anew.
void LineResults::note_reads(LineEffects& e, const SymbolTable& lookup, const std::string& line)
{
    if (e.reads_shape != lookup.shape_version()) {
        e.reads_shape = lookup.shape_version();
        found_reads_.clear();
        size_t start = 0;
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && !is_token_delimiter(line[i])) continue;
            // The line's first word is looked at as a definition only when it may name a symbol.
            const bool named = i > start && (name_lengths_[folded(line[start])] & length_bit(i - start)) &&
                               !(start == 0 && i == defined_name_end(line));
            if (named) {
                if (const SymbolRecord* r = lookup.find(std::string_view(line).substr(start, i - start)))
                    found_reads_.push_back({uint32_t(r - lookup.records().data()), 0});
            }
            start = i + 1;
        }
        store(read_pool_, e.reads, found_reads_.begin(), found_reads_.end());
    }
    for (SymbolRead& r : view(read_pool_, e.reads)) {
        r.offset = lookup.records()[r.index].offset;
        r.fixed_up = false;
    }
}

uint32_t LineResults::structure_index(const AsmState& st, uint32_t hint)
{
    // The line's version in the last pass is the likely one, then the newest.
    if (hint != LineEffects::kNone && same_structure(st, structures_[hint])) return hint;
    if (structures_.empty() || !same_structure(st, structures_.back())) structures_.push_back(structure_of(st));
    return uint32_t(structures_.size() - 1);
}

bool LineResults::same_surroundings(const AsmState& st, const LineEffects& e) const
{
    return e.structure == structure_ && e.shape_version == st.primary_symbols.shape_version() &&
           st.operand_tests.failed() == e.failed_before && marks_of(st) == e.marks;
}

bool LineResults::holds(const AsmState& st, const LineEffects& e) const
{
    if (!same_surroundings(st, e)) return false;
    if (e.reads_location && e.location != st.location_counter) return false;
    const auto& records = st.primary_symbols.records();
    for (const SymbolRead& r : view(read_pool_, e.reads))
        if (records[r.index].offset != r.offset) return false;
    return true;
}

// The fixups worked out for the offsets and the location of now and written over the line's
// bytes; false, with nothing changed, when an offset they do not write moved or a guard fails.
bool LineResults::patch(const AsmState& st, LineEffects& e)
{
    if (e.fixups.size == 0 || !same_surroundings(st, e)) return false;
    const auto& records = st.primary_symbols.records();
    const std::span<SymbolRead> reads = view(read_pool_, e.reads);
    for (const SymbolRead& r : reads)
        if (!r.fixed_up && records[r.index].offset != r.offset) return false;
    const std::span<const Fixup> fixups = view(fixup_pool_, e.fixups);
    std::array<uint16_t, kMostFixups> values{};
    for (size_t i = 0; i < fixups.size(); ++i) {
        const Fixup& f = fixups[i];
        const auto v = fixup_value(f, records[f.symbol].offset, st.segment_start, st.location_counter + f.start);
        if (!v) return false;
        values[i] = *v;
    }
    const std::span<uint8_t> bytes = view(byte_pool_, e.bytes);
    for (size_t i = 0; i < fixups.size(); ++i)
        for (int k = 0; k < fixups[i].width; ++k) bytes[size_t(fixups[i].position + k)] = uint8_t(values[i] >> (8 * k));
    for (SymbolRead& r : reads) r.offset = records[r.index].offset;
    e.location = st.location_counter;
    return true;
}

// Keeps the fixups the encoders noted for the line when they account for everything the line's
// bytes took from the offsets and the location: each writes a symbol the line names, the reads
// of the location are theirs, and the bytes where they point are what they write. A line with
// statuses or relocations, whose texts hold values, is never patched, nor one with errors but
// the report of a jump out of reach, which a guard keeps true.
void LineResults::keep_fixups(const AsmState& st, LineEffects& e, int32_t first_byte, uint64_t location_reads)
{
    e.fixups.size = 0;
    const std::vector<Fixup>& noted = st.fixups;
    const bool reported =
        std::any_of(noted.begin(), noted.end(), [](const Fixup& f) { return f.guard == FixupGuard::OutOfReach; });
    const size_t errors = e.texts ? e.texts->errors.size() : 0;
    const bool other_texts = e.texts && (!e.texts->statuses.empty() || !e.texts->relocations.empty());
    if (noted.empty() || noted.size() > kMostFixups || errors > (reported ? 1 : 0) || other_texts) return;
    const auto& records = st.primary_symbols.records();
    const std::span<SymbolRead> reads = view(read_pool_, e.reads);
    const std::span<const uint8_t> bytes = view(byte_pool_, e.bytes);
    uint64_t location_uses = 0;
    bool sound = true;
    for (const Fixup& f : noted) {
        location_uses += f.location_reads;
        const auto read = std::find_if(reads.begin(), reads.end(),
                                       [&](const SymbolRead& r) { return r.index == f.symbol && !r.fixed_up; });
        if (read == reads.end()) {
            sound = false;
            break;
        }
        read->fixed_up = true;
        const auto v = fixup_value(f, records[f.symbol].offset, st.segment_start, f.start);
        sound = v && f.position >= first_byte && f.position + f.width <= st.output_count;
        for (int k = 0; sound && k < f.width; ++k)
            sound = bytes[size_t(f.position - first_byte + k)] == uint8_t(*v >> (8 * k));
        if (!sound) break;
    }
    if (!sound || location_uses != st.location_reads - location_reads) {
        for (SymbolRead& r : reads) r.fixed_up = false;
        return;
    }
    store(fixup_pool_, e.fixups, noted.begin(), noted.end());
    for (Fixup& f : view(fixup_pool_, e.fixups)) {
        f.position -= first_byte;
        f.start -= e.location;
    }
}

// The messages and relocations the line added, kept only by the lines that have some.
void LineResults::keep_texts(const AsmState& st, LineEffects& e, size_t errors, size_t statuses,
                             size_t relocations) const
{
    if (st.error_buffer.size() == errors && st.status_lines.size() == statuses &&
        st.relocation_table.size() == relocations) {
        e.texts.reset();
        return;
    }
    if (!e.texts) e.texts = std::make_unique<LineTexts>();
    e.texts->errors = added(st.error_buffer, errors);
    e.texts->statuses = added(st.status_lines, statuses);
    e.texts->relocations = added(st.relocation_table, relocations);
}

void LineResults::record(AsmState& st, LineEffects& e, const std::string& line, Dispatch dispatch)
{
    const int32_t location = st.location_counter;
    const int32_t first_byte = st.output_count;
    const size_t symbols = st.current_symbols.size(), errors = st.error_buffer.size();
    const size_t statuses = st.status_lines.size(), relocations = st.relocation_table.size();
    const uint64_t location_reads = st.location_reads;
    const uint64_t layout_reads = st.layout_reads;
    const uint64_t count_reads = st.operand_tests.count_reads();
    const bool failed_before = st.operand_tests.failed();
    const LineMarks marks = marks_of(st);
    const uint32_t structure = structure_;
    e.structure = LineEffects::kNone;
    st.fixups.clear();

    dispatch(st, line);

    if (!same_structure(st, structures_[structure])) {
        structure_ = LineEffects::kNone;
        return;
    }
    // Item counts (LENGTHOF...) are no part of what a replay checks: such a line is encoded anew.
    if (st.layout_reads != layout_reads || !(marks_of(st) == marks) || !names_are_plain(st.primary_symbols) ||
        st.current_symbols.size() < symbols || st.operand_tests.count_reads() != count_reads ||
        st.error_buffer.size() < errors || st.status_lines.size() < statuses ||
        st.relocation_table.size() < relocations || st.output_count < first_byte)
        return;
    // A listing places each error under the line that raised it as the error is added, which a
    // replay would not repeat.
    if (st.line_origins.recording && st.error_buffer.size() != errors) return;
    e.structure = structure;
    e.shape_version = st.primary_symbols.shape_version();
    // A relocation entry holds the address of the word it patches.
    e.reads_location = st.location_reads != location_reads || st.relocation_table.size() != relocations;
    e.location = location;
    e.advance = st.location_counter - location;
    e.marks = marks;
    e.failed_before = failed_before;
    e.failed_after = st.operand_tests.failed();
    note_reads(e, st.primary_symbols, line);
    store(byte_pool_, e.bytes, st.output_bytes.begin() + first_byte, st.output_bytes.begin() + st.output_count);
    const auto& defined = st.current_symbols.records();
    store(symbol_pool_, e.symbols, defined.begin() + std::ptrdiff_t(symbols), defined.end());
    for (SymbolRecord& r : view(symbol_pool_, e.symbols)) r.offset -= location;
    keep_texts(st, e, errors, statuses, relocations);
    keep_fixups(st, e, first_byte, location_reads);
}

void LineResults::replay(AsmState& st, const LineEffects& e) const
{
    const int32_t location = st.location_counter;
    const std::span<const uint8_t> bytes = view(byte_pool_, e.bytes);
    emit_bytes(st, bytes.data(), bytes.size());
    st.location_counter += e.advance;
    for (const SymbolRecord& r : view(symbol_pool_, e.symbols)) {
        SymbolRecord moved = r;
        moved.offset += location;
        st.current_symbols.append(std::move(moved));
    }
    if (e.texts) {
        const LineTexts& t = *e.texts;
        st.error_buffer.insert(st.error_buffer.end(), t.errors.begin(), t.errors.end());
        for (const std::string& s : t.statuses) addStatus(st, s);
        st.relocation_table.insert(st.relocation_table.end(), t.relocations.begin(), t.relocations.end());
    }
    set_failed(st, e.failed_after);
}

LineRun LineResults::run(AsmState& st, size_t i, const std::string& line, Dispatch dispatch)
{
    LineEffects& e = lines_[i];
    if (structure_ == LineEffects::kNone) structure_ = structure_index(st, e.structure);
    LineRun how = LineRun::Replayed;
    if (!holds(st, e)) how = patch(st, e) ? LineRun::Patched : LineRun::Encoded;
    if (how == LineRun::Encoded) record(st, e, line, dispatch);
    else replay(st, e);
    return how;
}
