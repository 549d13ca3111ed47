#pragma once
// The symbols of the MASM definition lines the passes assemble: "x LABEL type" defines x where it
// stands, of that type's size; "x = expression" a constant (a label for "x = $").
#include <cstdint>
#include <optional>
#include <string_view>

#include "preprocess/structures.h"

struct DirectiveSymbol {
    int16_t size = 0;
    std::string_view kind;  // empty for a LABEL of an unknown type
};

std::optional<DirectiveSymbol> defined_by_directive(const Structures& known, std::string_view line,
                                                    std::string_view second);
// The symbol the line defines as its first word; nothing for a line that is neither form.
// `second` is the line's second word.
inline std::optional<DirectiveSymbol> directive_symbol(const Structures& known, std::string_view line,
                                                       std::string_view second)
{
    if (second != "=" && (second.size() != 5 || (second[0] & ~0x20) != 'L')) return std::nullopt;
    return defined_by_directive(known, line, second);
}
