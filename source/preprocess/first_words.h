#pragma once
// The macro substitutions: for n = 0, 1, ... the first whole word of a line equal to words[n]
// (any case) becomes values[n] ("" past the end of the values), in the line as the earlier
// replacements left it; replace_first_word once per word.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct FirstWordsBuffers {
    std::vector<std::pair<size_t, size_t>> places;  // (start in the line, n)
    std::string line;
};

// True when no replacement can move a later one, so that all of them are found in one reading
// of the line as it stands: the words are distinct, and no value holds a quote (which would
// change how the rest of the line reads) or a later word.
bool first_words_independent(const std::vector<std::string>& words, const std::vector<std::string>& values);

void replace_first_words(std::string& line, const std::vector<std::string>& words,
                         const std::vector<std::string>& values, bool independent, FirstWordsBuffers& buffers);
