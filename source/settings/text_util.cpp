/*
 * Trims, folds and splits text byte by byte, without keeping any state.
 */
#include "settings/text_util.h"

#include <cctype>

std::string trim_blanks(const std::string& text)
{
    auto first = text.find_first_not_of(" \t");
    // Text made of blanks only has no first character to keep, so the result is empty.
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string to_upper_ascii(std::string text)
{
    // toupper is undefined for negative values, which a plain char above 127 can be; hence the
    // cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> split_text_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n' || c == '\f') {
            lines.push_back(std::move(line));
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line after each
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}
