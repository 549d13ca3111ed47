#pragma once
// The hashes of the indexes over names and operand texts. Names and operands are short:
// FNV-1a over their bytes is cheaper than the library hash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/case_fold.h"

// Exact names: lets an index answer a piece of a longer text without copying it into a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const
    {
        uint64_t h = 14695981039346656037ull;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return size_t(h);
    }
};

// Names in any case, for indexes looked up with text as written.
struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const
    {
        uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c)) * 1099511628211ull;
        return size_t(h);
    }
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equals_ignore_case(a, b); }
};
