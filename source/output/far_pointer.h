#pragma once
// DD of an address: a far pointer, the offset and then the segment.
#include <cstdint>
#include <optional>
#include <string_view>

struct EncodingContext;

struct FarPointer {
    int64_t offset_base = 0;  // what the item's value holds beyond the offset (a segment's paragraph)
    int64_t paragraph = 0;    // the segment word, which the loader relocates
};

// The far pointer a DD item stands for when it names exactly one symbol, not subtracted and
// not under OFFSET (label, label+2, a variable, a procedure, a segment); nothing for a number,
// a difference of labels or an OFFSET. A name that lies in no segment has the segment word 0.
std::optional<FarPointer> far_pointer(const EncodingContext& st, std::string_view text);
