/*
 * Builds the image in two passes over the listing: the highest end address fixes the size, then
 * each line's bytes are copied to their address.
 */
#include "output/segment_image.h"

#include <algorithm>

#include "preprocess/preprocess_context.h"

std::string placed_image(const PreprocessContext& st)
{
    size_t size = 0;
    for (const ListingLine& l : st.listing)
        if (l.byte_count > 0 && l.address >= 0) size = std::max(size, size_t(l.address) + size_t(l.byte_count));
    std::string image(size, '\0');
    for (const ListingLine& l : st.listing) {
        if (l.byte_count <= 0 || l.address < 0) continue;
        std::copy_n(st.output_bytes.begin() + l.first_byte, l.byte_count, image.begin() + l.address);
    }
    return image;
}

uint16_t extra_paragraphs(const PreprocessContext& st, size_t image_size)
{
    const int64_t beyond = int64_t(layout_end(st.layout)) - int64_t(image_size);
    // Rounds up, so 17 bytes beyond need 2 paragraphs; a layout ending inside the image gives 0.
    return uint16_t(std::clamp<int64_t>((beyond + 15) / 16, 0, 0xFFFF));
}
