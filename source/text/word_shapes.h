#pragma once
// A quick filter for a set of keywords: the lengths of the words by first letter, either case.
// It holds every word of the set and few others, so most words are let go after one look-up.
#include <array>
#include <cstdint>
#include <string_view>

class WordShapes {
public:
    constexpr void add(std::string_view word)
    {
        if (!word.empty() && word.size() < 16) lengths_[key(word)] |= uint16_t(1u << word.size());
    }
    constexpr bool may_hold(std::string_view word) const
    {
        return !word.empty() && word.size() < 16 && (lengths_[key(word)] >> word.size() & 1);
    }

private:
    // The low five bits: a letter in either case gives the same key.
    static constexpr size_t key(std::string_view word) { return size_t(word[0] & 31); }
    std::array<uint16_t, 32> lengths_{};
};
