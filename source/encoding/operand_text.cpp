// split_word and its pieces kept between calls.
#include "encoding/operand_text.h"

#include "encoding/encoding_context.h"

std::string split_word(EncodingContext& st, const std::string& text, int index, const std::string& separator,
                       bool reuse)
{
    if (!reuse) st.split_word_count = split_pieces(text, separator, st.split_word_cache);
    // Bounded by split_word_count, not the vector's size: strings beyond it may be left over from
    // an earlier text with more pieces.
    if (index < 0 || size_t(index) >= st.split_word_count) return kLF;
    return st.split_word_cache[size_t(index)];
}
