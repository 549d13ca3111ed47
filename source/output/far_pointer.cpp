#include "output/far_pointer.h"

#include "encoding/symbol_lookup.h"
#include "numbers/symbol_table.h"
#include "text/case_fold.h"

namespace {

bool is_separator(char c)
{
    return std::string_view(" {}[]+-*/()^~%<>&|").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<FarPointer> far_pointer(const SymbolTable& table, std::string_view text)
{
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
        if (!end && text[i] != ' ') before = text[i];
        start = i + 1;
    }
    if (!target) return std::nullopt;
    if (target->size == -5) return FarPointer{target->offset, target->offset};
    const SymbolRecord* segment = record_named(table, target->segment);
    return FarPointer{0, segment && segment->size == -5 ? segment->offset : 0};
}
