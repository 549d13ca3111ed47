#pragma once
// Where a line wrote a symbol's offset into its bytes, as an address or as a displacement from
// the instruction. When a later pass finds that only such offsets and the line's location moved,
// the driver rewrites those bytes instead of encoding the line again. A guard keeps the form the
// encoder chose on the value: a short jump must stay in reach, a near one out of the short
// form's reach, and a report of a jump out of reach must still be true.
#include <cstdint>
#include <optional>

struct EncodingContext;
struct SymbolRecord;

enum class FixupForm : uint8_t { Offset, Displacement };
// FitsByte: the displacement still fits a byte. ShortOutOfReach: the short form's displacement
// still does not. OutOfReach: a conditional jump reported out of reach, writing no byte, stays
// so with its label's offset not 0.
enum class FixupGuard : uint8_t { None, FitsByte, ShortOutOfReach, OutOfReach };

struct Fixup {
    uint32_t symbol = 0;         // the symbol's place in the lookup table
    int16_t addend = 0;          // the offset written is the symbol's plus this, in 16 bits
    int32_t position = 0;        // output index of the first byte written
    int32_t start = 0;           // location of the instruction a displacement counts from
    uint8_t width = 2;           // bytes written, low byte first
    uint8_t end = 0;             // a displacement counts from start + end
    uint8_t location_reads = 0;  // reads of the location the encoder made for this value
    FixupForm form = FixupForm::Offset;
    FixupGuard guard = FixupGuard::None;
};

// The value the fixup writes for a symbol at `offset`, with `start` being the instruction's
// location now; nullopt when the guard no longer holds.
std::optional<uint16_t> fixup_value(const Fixup& f, int32_t offset, int32_t segment_start, int32_t start);

// The encoders note a fixup right after they emitted the bytes it covers (the last `width` bytes
// for a displacement) or, for an address, at the output index its first byte goes to.
void note_displacement_fixup(EncodingContext& st, const SymbolRecord& target, int16_t addend, int end, int width,
                             FixupGuard guard, int location_reads);
void note_offset_fixup(EncodingContext& st, const SymbolRecord& variable, int32_t position);
// A symbol of the lookup table whose offset went into the line's bytes without the line naming
// it; which symbols these are must follow from the line and the table's shape alone.
void note_unnamed_read(EncodingContext& st, const SymbolRecord& symbol);
