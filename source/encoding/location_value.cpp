/*
 * Replaces $ with the location's offset in its segment, counting a read only when with_location
 * returns a text.
 */
#include "encoding/location_value.h"

#include "encoding/encoding_context.h"
#include "numbers/expression.h"

std::string with_location_value(EncodingContext& st, std::string text)
{
    std::optional<std::string> with = with_location(text, st.location_counter - st.segment_start);
    if (!with) return text;
    ++st.location_reads;
    return std::move(*with);
}
