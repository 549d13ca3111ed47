#include "encoding/segment_values.h"

#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"
#include "encoding/table_engine.h"

namespace {

// Symbols outside every segment, and segments themselves, carry these instead of a segment.
bool lies_in_no_segment(const std::string& segment)
{
    return segment.empty() || segment == "(NOSEG)" || segment == "(ITSELF)";
}

// "SEG" as a word of its own at i, followed by a blank.
bool seg_word_at(std::string_view line, size_t i)
{
    return i + 3 < line.size() && upper_char(line[i]) == 'S' && upper_char(line[i + 1]) == 'E' &&
           upper_char(line[i + 2]) == 'G' && line[i + 3] == ' ' && (i == 0 || is_token_delimiter(line[i - 1]));
}

// Where the word that ends at `colon` begins; `colon` when it is no word of its own or lies
// before `from`.
size_t frame_word_before(std::string_view line, size_t colon, size_t from)
{
    size_t start = colon;
    while (start > from && !is_token_delimiter(line[start - 1])) --start;
    const bool whole = start > from || (start == from && (start == 0 || is_token_delimiter(line[start - 1])));
    return whole && start < colon ? start : colon;
}

// What stands for "SEG name" in the line.
std::string segment_text(EncodingContext& st, std::string_view name)
{
    if (auto segment = segment_name_of(st, name)) return *std::move(segment);
    const SymbolRecord* r = st.primary_symbols.find(name);
    // A program without segments has one, the code segment.
    if (r && st.segment_names.empty()) return "CS";
    // The first pass knows the names but not yet their segments.
    if (r && st.pass_number > 1)
        addErr(st, st.current_line, cMT(st, "SEG of a name that lies in no segment:") + " " + std::string(name));
    else if (!r)
        addErr(st, st.current_line,
               cMT(st, "SEG needs the name of a label, variable, procedure or segment:") + " " + std::string(name));
    // A word that is no byte keeps the word forms until the segment is known.
    return "0FFFFh";
}

}  // namespace

std::optional<std::string> segment_name_of(const EncodingContext& st, std::string_view name)
{
    const SymbolRecord* r = st.primary_symbols.find(name);
    if (!r) return std::nullopt;
    if (r->kind == "SEGMENT") return r->name;
    if (lies_in_no_segment(r->segment)) return std::nullopt;
    return r->segment;
}

std::optional<int32_t> segment_value(const EncodingContext& st, std::string_view name)
{
    const std::optional<std::string> segment = segment_name_of(st, name);
    if (!segment) return std::nullopt;
    ++st.layout_reads;
    const SymbolRecord* r = st.primary_symbols.find(*segment);
    return r ? std::optional<int32_t>(r->offset) : std::nullopt;
}

bool mentions_seg_operator(std::string_view line)
{
    for (const char g : {'G', 'g'})
        for (size_t i = line.find(g, 2); i != std::string_view::npos; i = line.find(g, i + 1))
            if (upper_char(line[i - 1]) == 'E' && upper_char(line[i - 2]) == 'S') return true;
    return false;
}

bool resolve_segment_operators(EncodingContext& st, const std::string& line, std::string& resolved)
{
    // Most programs have neither SEG nor a segment to write in front of a name. A JMP or CALL
    // keeps "segment:offset": it is the far target, not a frame.
    const bool frames = !st.segment_names.empty() && line.find(':') != std::string::npos &&
                        find_word(line, "JMP") == 0 && find_word(line, "CALL") == 0;
    const bool seg = st.layout.seg_operators && mentions_seg_operator(line);
    if (!frames && !seg) return false;
    size_t copied = 0;
    bool changed = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ':' && frames) {
            // "DGROUP:msg": the offsets already count from the frame the name gives.
            const size_t word = frame_word_before(line, i, copied);
            if (word == i || !refers_to_segment_name(st, line.substr(word, i - word))) continue;
            resolved.append(line, copied, word - copied);
            copied = i + 1;
            changed = true;
        } else if (seg_word_at(line, i)) {
            const size_t start = line.find_first_not_of(' ', i + 3);
            size_t end = start;
            while (end < line.size() && !is_token_delimiter(line[end])) ++end;
            if (start == std::string::npos || end == start) continue;
            resolved.append(line, copied, i - copied);
            resolved += segment_text(st, std::string_view(line).substr(start, end - start));
            ++st.layout_reads;
            copied = end;
            i = end - 1;
            changed = true;
        }
    }
    if (!changed) return false;
    resolved.append(line, copied);
    return true;
}
