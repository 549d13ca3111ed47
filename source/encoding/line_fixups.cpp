/*
 * Records which output bytes hold a symbol's offset, and works out their new value once offsets
 * have moved. Notes collect in the context in the order they are made, each naming its symbol by
 * index. fixup_value changes no state: it derives the address or distance from the offsets and
 * location it is given, and returns nothing when the guard fails.
 */
#include "encoding/line_fixups.h"

#include "encoding/encoding_context.h"
#include "encoding/fixed_form.h"

namespace {
// The record must be the element inside the table, not a copy, because its index comes from
// pointer subtraction.
uint32_t place_of(const EncodingContext& st, const SymbolRecord& r)
{
    return uint32_t(&r - st.primary_symbols.records().data());
}
}  // namespace

std::optional<uint16_t> fixup_value(const Fixup& f, int32_t offset, int32_t segment_start, int32_t start)
{
    // The encoders read an offset beyond a word as 0; such a line is encoded again.
    if (offset < -32768 || offset > 65535) return std::nullopt;
    const uint16_t written = uint16_t(offset + f.addend);
    if (f.form == FixupForm::Offset) return written;
    // As the jump encoders count: the target in the segment, the distance wrapped to 16 bits.
    const int32_t target = int32_t(written) + segment_start;
    // With a target of 260, a start of 256 and an end of 3, the distance is 1; short_d counts from
    // start + 2 and gives 2.
    const int16_t d = int16_t(uint16_t(target - (start + f.end)));
    const int16_t short_d = int16_t(uint16_t(target - (start + 2)));
    if (f.guard == FixupGuard::FitsByte && !fits_signed_byte(d)) return std::nullopt;
    if (f.guard == FixupGuard::ShortOutOfReach && fits_signed_byte(short_d)) return std::nullopt;
    if (f.guard == FixupGuard::OutOfReach && (fits_signed_byte(d) || offset == 0)) return std::nullopt;
    return uint16_t(d);
}

void note_displacement_fixup(EncodingContext& st, const SymbolRecord& target, int16_t addend, int end, int width,
                             FixupGuard guard, int location_reads)
{
    Fixup f;
    f.symbol = place_of(st, target);
    f.addend = addend;
    f.position = st.output_count - width;
    f.start = st.location_counter - end;
    f.width = uint8_t(width);
    f.end = uint8_t(end);
    f.location_reads = uint8_t(location_reads);
    f.form = FixupForm::Displacement;
    f.guard = guard;
    st.fixups.push_back(f);
}

void note_offset_fixup(EncodingContext& st, const SymbolRecord& variable, int32_t position)
{
    // The default form is Offset, for which fixup_value returns before it reads start or end, so
    // neither is set.
    Fixup f;
    f.symbol = place_of(st, variable);
    f.position = position;
    st.fixups.push_back(f);
}

void note_unnamed_read(EncodingContext& st, const SymbolRecord& symbol)
{
    st.unnamed_reads.push_back(place_of(st, symbol));
}
