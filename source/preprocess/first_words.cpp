/*
 * Substitutes a list of words in a line, each at its first occurrence. The caller passes the
 * answer of first_words_independent for the same words and values to replace_first_words, which
 * then either rebuilds the line in one reading or falls back to one replacement after another.
 * Both ways must give the same line.
 */
#include "preprocess/first_words.h"

#include <string_view>
#include <unordered_map>

#include "text/name_hash.h"

#include "preprocess/line_clean.h"
#include "text/word_walk.h"

namespace {

const std::string& value_of(const std::vector<std::string>& values, size_t n)
{
    static const std::string kNone;
    return n < values.size() ? values[n] : kNone;
}

}  // namespace

bool first_words_independent(const std::vector<std::string>& words, const std::vector<std::string>& values)
{
    // The words by name, so that a header or LOCAL line of many names costs its length.
    std::unordered_map<std::string_view, size_t, FoldedHash, FoldedEqual> index;
    index.reserve(words.size());
    for (size_t n = 0; n < words.size(); ++n)
        if (!index.emplace(words[n], n).second) return false;
    // Order matters when a value brings in a later word: with words a, b and values b, x, the line
    // "a b" becomes "b b" and then "x b", while a single reading would give "b x". A value holding
    // its own or an earlier word does no harm, since that word's turn is already over.
    for (size_t n = 0; n < words.size(); ++n) {
        const std::string& value = value_of(values, n);
        if (has_quote(value)) return false;
        bool holds_later = false;
        for_each_unquoted_word(value, [&](std::string_view w, size_t) {
            const auto found = index.find(w);
            holds_later = found != index.end() && found->second > n;
            return holds_later;
        });
        if (holds_later) return false;
    }
    return true;
}

void replace_first_words(std::string& line, const std::vector<std::string>& words,
                         const std::vector<std::string>& values, bool independent, FirstWordsBuffers& buffers)
{
    if (!independent) {
        for (size_t n = 0; n < words.size(); ++n) replace_first_word(line, words[n], value_of(values, n));
        return;
    }
    // Words are distinct, so a word of the line is the first of at most one of them.
    auto& places = buffers.places;
    places.clear();
    for_each_unquoted_word(line, [&](std::string_view w, size_t start) {
        for (size_t n = 0; n < words.size(); ++n) {
            if (!equals_ignore_case(w, words[n])) continue;
            bool taken = false;
            // Only the first occurrence counts; a repeated word stays in the line as it is.
            for (const auto& p : places) taken = taken || p.second == n;
            if (!taken) places.emplace_back(start, n);
            break;
        }
        return places.size() == words.size();
    });
    if (places.empty()) return;
    std::string& out = buffers.line;
    out.clear();
    size_t copied = 0;
    // The places are in line order, so copying only moves forward. For "mov a, b" with a = eax and
    // b = 1 they are (4, 0) and (7, 1), and the result is "mov eax, 1".
    for (const auto& [start, n] : places) {
        out.append(line, copied, start - copied).append(value_of(values, n));
        copied = start + words[n].size();
    }
    out.append(line, copied);
    line.swap(out);
}
