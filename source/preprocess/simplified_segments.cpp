#include "preprocess/simplified_segments.h"

#include "encoding/operand_text.h"

namespace {
struct Rewrite {
    const char* line;   // upper-cased
    const char* entry;
};
// .DATA jumps over the data to the label .CODE places.
const Rewrite kRewrites[] = {
    {".DATA", "JMP d2code_LOC_1234_xxx"},
    {".CODE", "d2code_LOC_1234_xxx:"},
    {".EXIT", "INT 20h"},
    {".STARTUP", ""},
};
}  // namespace

std::string simplified_segment_line(const std::string& line)
{
    std::string upper = to_upper(line);
    for (const auto& r : kRewrites)
        if (upper == r.line) return r.entry;
    if (starts_with(line, ".stack ")) return "";
    if (ends_with(line, "@data")) return line.substr(0, line.size() - 5) + "CS";
    return line;
}
