/*
 * Turns images and texts into lists of lines and compares two such lists. line_diff first
 * tabulates how many lines every pair of tails has in common, then walks both lists from the front
 * and lets that table choose each step.
 */
#include "golden/golden_diff.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

std::vector<std::string> hex_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size(); at += 16) {
        char head[24];
        std::snprintf(head, sizeof head, "%04zX:", at);
        std::string line = head;
        for (size_t i = at; i < bytes.size() && i < at + 16; ++i) {
            char hex[4];
            // The cast keeps bytes from 80h up from being sign-extended, so a blank, two digits
            // and the terminator fit in hex.
            std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(bytes[i]));
            line += hex;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> text_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string line_diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    if (expected == actual) return {};
    const size_t n = expected.size(), m = actual.size();
    // common[i][j]: length of the longest common subsequence of the tails from i and j.
    std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
    // Runs backwards because each cell needs its lower and right neighbours.
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] =
                expected[i] == actual[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out += "  " + expected[i++] + "\n";
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            // Ties put the actual line first: "a" against "b" prints "+ b", then "- a". Testing i
            // == n first avoids reading past the last row.
            out += "+ " + actual[j++] + "\n";
        } else {
            out += "- " + expected[i++] + "\n";
        }
    }
    return out;
}
