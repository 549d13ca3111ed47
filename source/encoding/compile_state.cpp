/*
 * Manages the buffer that encoders append machine code to. Only the first output_count bytes are
 * output; the rest of the vector is spare room, possibly holding an earlier pass's bytes.
 */
#include "encoding/compile_state.h"

#include <algorithm>

namespace {
constexpr size_t kInitialBound = 1023;
constexpr size_t kGrowth = 512;
}  // namespace

void init_output_buffer(CompileState& st)
{
    st.output_bytes.assign(kInitialBound + 1, 0);
    st.output_count = 0;
}

void emit_byte(CompileState& st, uint8_t b)
{
    // The buffer grows in steps and never shrinks, so later passes reuse its memory.
    if (size_t(st.output_count) >= st.output_bytes.size()) st.output_bytes.resize(st.output_bytes.size() + kGrowth, 0);
    st.output_bytes[size_t(st.output_count)] = b;
    ++st.output_count;
}

void emit_bytes(CompileState& st, const uint8_t* bytes, size_t count)
{
    const size_t end = size_t(st.output_count) + count;
    // Grows by at least one step, or straight to the needed size: 2000 bytes added at 1000 make it
    // 3000.
    if (end > st.output_bytes.size()) st.output_bytes.resize(std::max(end, st.output_bytes.size() + kGrowth), 0);
    std::copy(bytes, bytes + count, st.output_bytes.begin() + st.output_count);
    st.output_count = int32_t(end);
}

void reset_output(CompileState& st)
{
    // Only the count goes back; the next pass overwrites the old bytes.
    st.output_count = 0;
}
