/*
 * Replaces names by their values in one pass from left to right, building the result in the
 * caller's buffer and swapping it into the line only when something was replaced. Values go
 * straight to the output, which is why names inside them are not replaced again.
 */
#include "preprocess/word_substitution.h"

#include <string_view>

#include "text/char_class.h"
#include "text/case_fold.h"

namespace {

// The value for a word, or nullptr when it is none of the names.
const std::string* value_for(std::string_view word, const std::vector<std::string>& names,
                             const std::vector<std::string>& values)
{
    // Static, so the pointer handed out for a name without a value stays valid after the return.
    static const std::string kNone;
    if (word.empty()) return nullptr;
    for (size_t n = 0; n < names.size(); ++n)
        if (equals_ignore_case(word, names[n])) return n < values.size() ? &values[n] : &kNone;
    return nullptr;
}

}  // namespace

void substitute_words(std::string& line, const std::vector<std::string>& names,
                      const std::vector<std::string>& values, std::string& buffer)
{
    const auto& separators = word_separators();  // '&' among them
    const auto word_at = [&](size_t i) {
        size_t end = i;
        while (end < line.size() && !separators[static_cast<unsigned char>(line[end])]) ++end;
        return std::string_view(line).substr(i, end - i);
    };
    std::string& out = buffer;
    out.clear();
    bool replaced = false;
    char quote = 0;
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        // An ampersand in front of a name goes, and so does one right behind it: with p = AB, &p&x
        // becomes ABx. Before any other word it is ordinary text and is kept.
        if (c == '&') {
            const std::string_view word = word_at(i + 1);
            if (const std::string* value = value_for(word, names, values)) {
                out += *value;
                i += 1 + word.size();
                if (i < line.size() && line[i] == '&') ++i;
                replaced = true;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (separators[static_cast<unsigned char>(c)]) {
            // Only the quote character that opened a string closes it, so the apostrophe in "it's"
            // changes nothing.
            if (c == '"' || c == '\'') quote = quote == 0 ? c : (quote == c ? 0 : quote);
            out += c;
            ++i;
            continue;
        }
        // Never empty here, since c is no separator; that is what moves the loop on.
        const std::string_view word = word_at(i);
        i += word.size();
        const bool joined = i < line.size() && line[i] == '&';
        const std::string* value = quote == 0 || joined ? value_for(word, names, values) : nullptr;
        if (value == nullptr) {
            out += word;
            continue;
        }
        out += *value;
        if (joined) ++i;
        replaced = true;
    }
    // The old text ends up in the buffer, whose storage then serves the next call.
    if (replaced) line.swap(out);
}
