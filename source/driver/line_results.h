#pragma once
// What every working line did in the last pass, so that a later pass replays a line whose
// result cannot have changed instead of encoding it again. A result holds while the line
// meets the same state: the working lines keep their text from pass to pass, so it is the
// lookup table's shape, the offsets of the symbols the line names, the procedure and segment
// around it, the flag of a failed evaluation, and the location when the line's bytes depend
// on where they are (relative targets, relocations, ORG). A replay
// reproduces every effect the line had: bytes, location, symbols defined (at the same distance
// from the line's start), error and status entries, relocations and the flag it left. A line
// with an effect beyond these (a PROC, a SEGMENT, an END...), or one that read where the
// segments lie (layout_reads), is encoded again in every pass.
// A line whose only changed inputs are symbol offsets (and its location) it wrote into its bytes
// as fixups is patched: the fixups are worked out anew and written over its last bytes, as long
// as their guards hold.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "encoding/line_fixups.h"
#include "numbers/symbol_table.h"
#include "platform/error_entry.h"

struct AsmState;

// The procedure and segment around a line. Only the lines that open or close one change it,
// so the results keep each version once and a line refers to its version by index.
struct LineStructure {
    std::string proc_name, proc_distance, segment_name, segment_class, entry_label;
    int32_t proc_line = 0, segment_start = 0;
};

// The rest of the state a line may read and, when it can be replayed, leaves as it was.
struct LineMarks {
    int32_t org_wrap_base = 0;
    uint32_t segment_sizes = 0, segment_names = 0, shown_errors = 0;
    bool org_100h_seen = false, org_7C00h_seen = false, overflow_reported = false, binf_wanted = false;
    bool operator==(const LineMarks&) const = default;
};

// The offset a line found for a symbol it names, by the symbol's place in the lookup table.
struct SymbolRead {
    uint32_t index = 0;
    int32_t offset = 0;
    bool fixed_up = false;  // a fixup of the line writes it: it may move
};

// A run of entries in one of the pools the results keep: the lines' bytes, reads, symbols and
// fixups sit together rather than in a small allocation each.
struct PoolSpan {
    uint32_t at = 0, size = 0;
};

// The messages and relocations of a line, which few lines have.
struct LineTexts {
    std::vector<ErrorEntry> errors;
    std::vector<std::string> statuses, relocations;
};

// What one line did, with what it read.
struct LineEffects {
    static constexpr uint32_t kNone = UINT32_MAX;
    uint64_t shape_version = 0;         // of the lookup table
    uint64_t reads_shape = UINT64_MAX;  // the shape whose records `reads` points to
    uint32_t structure = kNone;         // index into the structures the results keep; kNone: not replayable
    int32_t location = 0;               // where the line started
    int32_t advance = 0;                // how far it moved the location
    LineMarks marks;
    bool reads_location = false;
    bool failed_before = false, failed_after = false;  // the operand tests' failure flag
    PoolSpan reads, bytes;
    PoolSpan symbols;  // offsets from where the line started
    PoolSpan fixups;   // positions and starts from the line's first byte and location; none: not patched
    std::unique_ptr<LineTexts> texts;  // none: no messages, no relocations
};

enum class LineRun { Encoded, Replayed, Patched };

class LineResults {
public:
    using Dispatch = void (*)(AsmState&, const std::string&);
    explicit LineResults(size_t lines) : lines_(lines) {}
    // Before a pass: the state carried from the last one is looked at afresh.
    void start_pass() { structure_ = LineEffects::kNone; }
    // Working line i: replayed when its last result holds, patched when only its fixups moved,
    // otherwise dispatched and recorded.
    LineRun run(AsmState& st, size_t i, const std::string& line, Dispatch dispatch);

private:
    bool same_surroundings(const AsmState& st, const LineEffects& e) const;
    bool holds(const AsmState& st, const LineEffects& e) const;
    bool patch(const AsmState& st, LineEffects& e);
    void keep_fixups(const AsmState& st, LineEffects& e, int32_t first_byte, uint64_t location_reads);
    void keep_texts(const AsmState& st, LineEffects& e, size_t errors, size_t statuses, size_t relocations) const;
    void replay(AsmState& st, const LineEffects& e) const;
    void record(AsmState& st, LineEffects& e, const std::string& line, Dispatch dispatch);
    uint32_t structure_index(const AsmState& st, uint32_t hint);
    bool names_are_plain(const SymbolTable& lookup);
    void note_reads(LineEffects& e, const SymbolTable& lookup, const std::string& line);

    std::vector<LineEffects> lines_;
    std::vector<SymbolRead> read_pool_;
    std::vector<uint8_t> byte_pool_;
    std::vector<SymbolRecord> symbol_pool_;
    std::vector<Fixup> fixup_pool_;
    std::vector<SymbolRead> found_reads_;  // reused while a line's reads are looked up
    std::vector<LineStructure> structures_;
    uint32_t structure_ = LineEffects::kNone;  // the one the state has now, kNone until looked at
    uint64_t checked_shape_ = UINT64_MAX;
    bool plain_names_ = false;
    // For the table's shape: by first letter (upper-cased), a bit for each length of the names
    // that start with it (63 for longer ones). Most words of a line name nothing, and are let
    // go without a lookup.
    std::array<uint64_t, 256> name_lengths_{};
};
