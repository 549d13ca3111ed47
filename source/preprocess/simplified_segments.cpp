#include "preprocess/simplified_segments.h"

#include <string_view>

#include "encoding/operand_text.h"

namespace {
struct Rewrite {
    std::string_view line;
    const char* entry;
};
// .DATA jumps over the data to the label .CODE places.
constexpr Rewrite kRewrites[] = {
    {".DATA", "JMP d2code_LOC_1234_xxx"},
    {".CODE", "d2code_LOC_1234_xxx:"},
    {".EXIT", "INT 20h"},
    {".STARTUP", ""},
};
}  // namespace

void simplify_segment_line(std::string& line)
{
    for (const auto& r : kRewrites) {
        if (equals_ignore_case(line, r.line)) {
            line = r.entry;
            return;
        }
    }
    if (starts_with(line, ".stack ")) line.clear();
    else if (ends_with(line, "@data")) line.replace(line.size() - 5, 5, "CS");
}
