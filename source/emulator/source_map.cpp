#include "emulator/source_map.h"

#include <algorithm>

SourceMap::SourceMap(std::vector<SourceSpan> spans, uint32_t base_linear) : spans_(std::move(spans)), base_(base_linear)
{
    std::stable_sort(spans_.begin(), spans_.end(),
                     [](const SourceSpan& a, const SourceSpan& b) { return a.image_offset < b.image_offset; });
}

std::optional<SourceLocation> SourceMap::location_at(uint32_t linear) const
{
    if (linear < base_) return std::nullopt;
    uint32_t offset = linear - base_;
    // The last span starting at or before the offset; spans do not overlap.
    auto after = std::upper_bound(spans_.begin(), spans_.end(), offset,
                                  [](uint32_t o, const SourceSpan& s) { return o < s.image_offset; });
    if (after == spans_.begin()) return std::nullopt;
    const SourceSpan& s = *std::prev(after);
    if (offset >= s.image_offset + s.length) return std::nullopt;
    return SourceLocation{s.file, s.line};
}

std::vector<uint32_t> SourceMap::addresses_of(const SourceLocation& where) const
{
    std::vector<uint32_t> found;
    for (const SourceSpan& s : spans_)
        if (s.line == where.line && s.file == where.file && s.length > 0)
            found.push_back((base_ + s.image_offset) & 0xFFFFF);
    return found;
}
