/*
 * Gathers characters into a line until a line end hands it over.
 */
#include "text/text_lines.h"

std::vector<std::string> split_text_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n' || c == '\f') {
            lines.push_back(std::move(line));
            // A moved-from string has no promised content, so it is emptied before reuse.
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}
