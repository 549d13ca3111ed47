/*
 * Works out the size and kind of a symbol defined by "=" or LABEL. A size of -1 goes with symbols
 * that have no data size.
 */
#include "preprocess/directive_symbols.h"

#include "text/word_walk.h"

namespace {

DirectiveSymbol label_symbol(const Structures& known, std::string_view type)
{
    struct Type {
        std::string_view word;
        int16_t size;
        std::string_view kind;
    };
    static constexpr Type kTypes[] = {
        {"BYTE", 1, "VAR"},  {"SBYTE", 1, "VAR"}, {"WORD", 2, "VAR"},  {"SWORD", 2, "VAR"},  {"DWORD", 4, "VAR"},
        {"SDWORD", 4, "VAR"}, {"FWORD", 6, "VAR"}, {"QWORD", 8, "VAR"}, {"TBYTE", 10, "VAR"}, {"NEAR", -1, "LABEL"},
        {"PROC", -1, "LABEL"}, {"FAR", -1, "FAR"},
    };
    for (const Type& t : kTypes)
        if (equals_ignore_case(type, t.word)) return {t.size, t.kind};
    // Reached only after the built-in types, so these win over a structure of the same name.
    if (const int32_t s = known.index_of(type); s >= 0) return {int16_t(known.at(s).size), "VAR"};
    return {};
}

}  // namespace

std::optional<DirectiveSymbol> defined_by_directive(const Structures& known, std::string_view line,
                                                    std::string_view second)
{
    // Only a lone $ makes a label: "x = $" gives LABEL, while "x = $+2" gives CONST.
    if (second == "=") return DirectiveSymbol{-1, trim_view(line.substr(line.find('=') + 1)) == "$" ? "LABEL" : "CONST"};
    if (!equals_ignore_case(second, "LABEL")) return std::nullopt;
    // An unknown type still returns a symbol, with size 0 and an empty kind, so callers must test
    // the kind too.
    return label_symbol(known, blank_word(line, 2));
}
