/*
 * Finds the symbol an operand names and hands back its record, offset, size or a field as text.
 * Segment overrides are stripped before each lookup, and most paths strip a size prefix too. A
 * miss is reported as null, nothing, 0 or an empty string, depending on the return type.
 */
#include "encoding/symbol_lookup.h"

#include "encoding/encoding_context.h"
#include "encoding/operand_tests.h"
#include "encoding/operand_text.h"
#include "numbers/literals.h"

namespace {
bool is_blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}
}  // namespace

const SymbolRecord* record_named(const SymbolTable& table, std::string_view text)
{
    return table.find(strip_segment_override_view(strip_size_prefix_view(text)));
}

const SymbolRecord* variable_named(const SymbolTable& table, std::string_view text)
{
    // The text is tried as it stands first; only then is a bracketed name opened, so "[ count ]"
    // finds count. The length test below rejects "[]", which holds no name.
    if (const SymbolRecord* r = record_named(table, text)) return r;
    const std::string_view inner = strip_segment_override_view(strip_size_prefix_view(trim_view(text)));
    if (inner.size() < 3 || inner.front() != '[' || inner.back() != ']') return nullptr;
    return table.find(trim_view(inner.substr(1, inner.size() - 2)));
}

std::optional<int32_t> offset_named(const SymbolTable& table, std::string_view text)
{
    const SymbolRecord* r = record_named(table, text);
    return r ? std::optional<int32_t>(r->offset) : std::nullopt;
}

int16_t size_named(const SymbolTable& table, std::string_view text)
{
    const std::string_view cleaned = strip_segment_override_view(text);
    if (is_blank(cleaned)) return 0;
    const SymbolRecord* r = first_named(table, cleaned);
    return r ? r->size : 0;
}

int16_t get_var_offset(EncodingContext& st, std::string_view text, bool fallback)
{
    // A known symbol at offset 0 still counts as found and does not reach the fallback. Without
    // the fallback an unknown name also gives 0, so the caller cannot tell the two apart.
    if (const std::optional<int32_t> offset = offset_named(st.primary_symbols, text)) return to_signed_int(*offset);
    return fallback ? evalExpr(st, text) : 0;
}

int16_t get_symbol_size(EncodingContext& st, std::string_view text)
{
    return size_named(st.primary_symbols, text);
}

std::string get_parameter_from_symbol_table(EncodingContext& st, const std::string& text, int field)
{
    const std::string_view cleaned = strip_segment_override_view(text);
    if (is_blank(cleaned)) return "";
    const SymbolRecord* r = st.primary_symbols.find(cleaned);
    if (!r) return "";
    // Offset and size come back as decimal text. A field number outside 0 to 4 gives the same
    // empty string as an unknown name.
    switch (field) {
    case 0: return r->name;
    case 1: return std::to_string(r->offset);
    case 2: return std::to_string(r->size);
    case 3: return r->kind;
    case 4: return r->segment;
    default: return "";
    }
}
