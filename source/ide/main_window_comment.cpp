/*
 * Adds or removes one leading semicolon per LF-separated piece of a text: each function hands its
 * per-piece rule to one splitter, which puts the line feeds back between the results.
 */
#include "ide/main_window_comment.h"

#include <functional>

namespace {

std::string map_pieces(const std::string& text, const std::function<std::string(const std::string&)>& f)
{
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        out += f(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
        if (lf == std::string::npos) return out;
        out += '\n';
        start = lf + 1;
    }
}

}  // namespace

std::string comment_block_text(const std::string& selection)
{
    return map_pieces(selection, [](const std::string& piece) { return ";" + piece; });
}

std::string uncomment_block_text(const std::string& selection)
{
    return map_pieces(selection, [](const std::string& piece) {
        const size_t first = piece.find_first_not_of(" \t");
        // "  ;;x" becomes "  ;x"; a blank piece, or one that starts with something else, comes
        // back unchanged.
        if (first == std::string::npos || piece[first] != ';') return piece;
        return piece.substr(0, first) + piece.substr(first + 1);
    });
}
