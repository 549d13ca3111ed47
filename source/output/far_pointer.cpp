/*
 * Scans a data item word by word and yields a far pointer when exactly one word is a known symbol;
 * a second symbol, a symbol behind a minus or the word OFFSET ends the scan with nothing.
 */
#include "output/far_pointer.h"

#include "encoding/encoding_context.h"
#include "encoding/segment_values.h"
#include "encoding/symbol_lookup.h"
#include "numbers/symbol_table.h"
#include "text/case_fold.h"

namespace {

bool is_separator(char c)
{
    return std::string_view(" {}[]+-*/()^~%<>&|").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<FarPointer> far_pointer(const EncodingContext& st, std::string_view text)
{
    const SymbolTable& table = st.primary_symbols;
    const SymbolRecord* target = nullptr;
    char before = ' ';  // the last operator in front of the word being read
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && !is_separator(text[i])) continue;
        const std::string_view word = text.substr(start, i - start);
        if (equals_ignore_case(word, "OFFSET")) return std::nullopt;
        if (const SymbolRecord* r = word.empty() ? nullptr : record_named(table, word)) {
            if (target || before == '-') return std::nullopt;
            target = r;
        }
        // Blanks are not remembered as operators, so in "4 - label" the minus still stands in
        // before when label is read, and the item is refused.
        if (!end && text[i] != ' ') before = text[i];
        start = i + 1;
    }
    if (!target) return std::nullopt;
    const int64_t paragraph = segment_value(st, target->name).value_or(0);
    return FarPointer{target->size == -5 ? target->offset : 0, paragraph};
}
