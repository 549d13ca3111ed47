#pragma once
// Segments as values: the paragraph of the segment or group a name lies in, which the loader
// relocates in an EXE, and the SEG operator that asks for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct EncodingContext;

// The segment or group whose paragraph is the segment value of `name`: a segment or group names
// itself; a label, variable or procedure names the segment it lies in, or DGROUP for a segment
// of that group. Nothing for a name the symbol table does not know or that lies in no segment.
std::optional<std::string> segment_name_of(const EncodingContext& st, std::string_view name);
// That paragraph. A segment may move while the names in a line keep their offsets, so a line
// that takes it is encoded again in every pass.
std::optional<int32_t> segment_value(const EncodingContext& st, std::string_view name);
// The letters SEG somewhere in the line: false for every line with a SEG operator, and for
// most lines.
bool mentions_seg_operator(std::string_view line);
// The line with every "SEG name" replaced by the segment's name, which assembles as the segment
// value it stands for, relocation included, and every segment or group written in front of a name
// ("OFFSET DGROUP:msg") taken off, the name's offset counting from it already; false, `resolved`
// untouched, for a line with neither. SEG is looked for only once the scan has seen it.
bool resolve_segment_operators(EncodingContext& st, const std::string& line, std::string& resolved);
