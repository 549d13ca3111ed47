// Size prefixes (B., BYTE PTR, W., WORD PTR) and segment overrides of memory operands.
#include <algorithm>

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"

namespace {

bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes)
{
    for (std::string_view p : prefixes)
        if (starts_with(text, p)) return true;
    return false;
}

bool is_segment_pair(std::string_view two)
{
    return sreg_index(two) >= 0;
}

// Every size prefix, and PTR after one, begins with one of these letters.
bool may_start_prefix(std::string_view text)
{
    const char c = text.empty() ? 0 : char(text[0] & ~0x20);
    return c == 'B' || c == 'W' || c == 'P' || c == 'S';
}

// MASM's SBYTE PTR and SWORD PTR give the size as BYTE PTR and WORD PTR do; the sign only
// matters to its .IF comparisons.
std::string_view without_sign(std::string_view text)
{
    return starts_with_any(text, {"SBYTE", "SWORD"}) ? text.substr(1) : text;
}

}  // namespace

bool is_base_index_register(std::string_view text)
{
    return equals_ignore_case(text, "BX") || equals_ignore_case(text, "SI") || equals_ignore_case(text, "DI") ||
           equals_ignore_case(text, "BP");
}

bool has_BYTE_prefix(std::string_view text)
{
    text = without_sign(text);
    return !text.empty() && (text[0] & ~0x20) == 'B' && starts_with_any(text, {"B.", "BYTE ", "BYTE["});
}
bool has_WORD_prefix(std::string_view text)
{
    text = without_sign(text);
    return !text.empty() && (text[0] & ~0x20) == 'W' && starts_with_any(text, {"W.", "WORD ", "WORD["});
}

std::string_view strip_size_prefix_view(std::string_view text)
{
    if (!may_start_prefix(text)) {
        const std::string_view rest = trim_view(text);
        if (!may_start_prefix(rest)) return rest;
    }
    text = without_sign(text);
    if (starts_with_any(text, {"B.", "W."})) return trim_view(text.substr(2));
    std::string_view rest;
    if (starts_with_any(text, {"BYTE ", "WORD "})) rest = trim_view(text.substr(5));
    else if (starts_with_any(text, {"BYTE[", "WORD["})) return text.substr(4);
    else rest = trim_view(text);
    // PTR may follow, or stand alone.
    if (starts_with(rest, "PTR ")) return trim_view(rest.substr(4));
    if (starts_with(rest, "PTR[")) return rest.substr(3);
    return rest;
}

std::string strip_size_prefix(const std::string& text)
{
    return std::string(strip_size_prefix_view(text));
}

std::string segment_override_of(const std::string& text)
{
    char packed[3];
    size_t n = 0;
    for (size_t i = 0; i < text.size() && n < 3; ++i)
        if (text[i] != ' ') packed[n++] = text[i];
    if (n < 3 || packed[2] != ':' || !is_segment_pair(std::string_view(packed, 2))) return "";
    return to_upper(std::string(packed, 2));
}

std::string_view strip_segment_override_view(std::string_view text)
{
    // Without a colon there is no override; most operands take this way.
    if (text.find(':') == std::string_view::npos) return text;
    // The first ':'-separated piece, as split_word would cut it (leading blanks dropped).
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return text;
    size_t colon = text.find(':', begin);
    std::string_view first =
        trim_view(text.substr(begin, colon == std::string_view::npos ? std::string_view::npos : colon - begin));
    if (first.size() != 2 || !is_segment_pair(first)) return text;
    std::string_view rest = text.size() > 2 ? trim_view(text.substr(2)) : std::string_view();
    if (!rest.empty() && rest[0] == ':') return trim_view(rest.substr(1));
    return text;
}

std::string strip_segment_override(const std::string& text)
{
    return std::string(strip_segment_override_view(text));
}

namespace {

// An explicit DS: matters only where the address would otherwise use SS.
bool ds_override_needed(const std::string& text)
{
    const auto colon = text.find(':');
    std::string_view rest = std::string_view(text).substr(colon + 1);
    for (size_t start = 0; start <= rest.size();) {
        size_t comma = std::min(rest.find(',', start), rest.size());
        if (defaults_to_stack_segment(rest.substr(start, comma - start))) return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace

std::string size_prefix_first(const std::string& line)
{
    // Each colon is looked at with the two letters before it; quoted colons are skipped.
    char quote = 0;
    for (size_t colon = 0; colon < line.size(); ++colon) {
        const char c = line[colon];
        if (quote || c == '\'' || c == '"') {
            quote = quote == c ? 0 : quote ? quote : c;
            continue;
        }
        if (c != ':') continue;
        size_t end = colon;
        while (end > 0 && line[end - 1] == ' ') --end;
        if (end < 2 || !is_segment_pair(std::string_view(line).substr(end - 2, 2))) continue;
        const size_t i = end - 2;
        if (i > 0 && line[i - 1] != ' ' && line[i - 1] != ',') continue;
        size_t size_at = line.find_first_not_of(' ', colon + 1);
        if (size_at == std::string::npos) continue;
        const std::string_view tail = std::string_view(line).substr(size_at);
        if (!has_BYTE_prefix(tail) && !has_WORD_prefix(tail)) continue;
        const std::string_view address = strip_size_prefix_view(tail);
        const std::string_view size = trim_view(tail.substr(0, tail.size() - address.size()));
        return line.substr(0, i) + std::string(size) + " " + line.substr(i, 2) + ":" + std::string(address);
    }
    return "";
}

bool emit_segment_override(EncodingContext& st, const std::string& text)
{
    if (text.find(':') == std::string::npos) return false;
    const std::string o = segment_override_of(strip_size_prefix(text));
    const int code = sreg_index(o);
    if (code < 0 || (o == "DS" && !ds_override_needed(text))) return false;
    emit_byte(st, st.tables->segment_overrides[code]);
    st.location_counter += 1;
    return true;
}
