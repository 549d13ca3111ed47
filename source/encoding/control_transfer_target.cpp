#include "encoding/control_transfer_target.h"

#include "encoding/encoding_context.h"
#include "numbers/literals.h"

int32_t target_location(const EncodingContext& st, int16_t offset)
{
    return to_unsigned_long(offset) + st.segment_start;
}

int16_t displacement_to(const EncodingContext& st, int32_t t, int n)
{
    ++st.location_reads;
    // Offsets live in a 64 KB segment, so the distance wraps around like the processor's IP.
    return static_cast<int16_t>(static_cast<uint16_t>(t - (st.location_counter + n)));
}

bool drop_target_colon(std::string& target)
{
    if (target.empty() || target.back() != ':') return true;
    if (target.size() < 2) return false;
    target.pop_back();
    return true;
}
