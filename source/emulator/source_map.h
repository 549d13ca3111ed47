#pragma once
// The assembler's record of which source line produced which bytes of the image.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A run of image bytes produced by one source line. image_offset counts from the first byte
// of the loaded image: the first byte of a COM/BIN/BOOT file, the first byte after an EXE's
// header (the load module).
struct SourceSpan {
    uint32_t image_offset = 0;
    uint32_t length = 0;
    std::string file;  // as the assembler names it (the main source or an include file)
    int line = 0;      // editor line number, 1-based
};

struct SourceLocation {
    std::string file;
    int line = 0;
    bool operator==(const SourceLocation&) const = default;
};

// Spans placed at the loader's base address; lookups in both directions.
class SourceMap {
public:
    SourceMap() = default;
    SourceMap(std::vector<SourceSpan> spans, uint32_t base_linear);

    std::optional<SourceLocation> location_at(uint32_t linear) const;
    // Linear addresses of the first byte of every span of that line (empty when it made no code).
    std::vector<uint32_t> addresses_of(const SourceLocation& where) const;
    bool empty() const { return spans_.empty(); }

private:
    std::vector<SourceSpan> spans_;  // sorted by image_offset
    uint32_t base_ = 0;
};
