#include "preprocess/line_syntax.h"

#include "text/word_walk.h"

bool is_label_line(std::string_view line)
{
    if (line.empty() || (line[0] >= '0' && line[0] <= '9')) return false;
    bool after_blank = false;
    for (size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == ':') return true;
        if (c == ' ') after_blank = true;
        else if (after_blank) return false;
    }
    return false;
}

namespace {
// Bit 5 is the case of a letter: with it cleared only g and G give G, e and E give E...
bool ends_with_seg(std::string_view w)
{
    const size_t n = w.size();
    return n >= 3 && (w[n - 1] & 0xDF) == 'G' && (w[n - 2] & 0xDF) == 'E' && (w[n - 3] & 0xDF) == 'S';
}

// One reading of the line's words; the test for SEG only where it is asked for, so that the
// other readings pay nothing for it.
template <bool kLookForSeg>
LineWords read_line_words(std::string_view line)
{
    LineWords words;
    size_t n = 0;
    any_blank_word(line, [&](std::string_view w) {
        if (n == 0) words.first = w;
        else if (n == 1) words.second = w;
        ++n;
        words.proc = words.proc || equals_ignore_case(w, "PROC");
        words.endp = words.endp || equals_ignore_case(w, "ENDP");
        words.segment = words.segment || equals_ignore_case(w, "SEGMENT");
        words.ends = words.ends || equals_ignore_case(w, "ENDS");
        if constexpr (kLookForSeg) words.seg = words.seg || ends_with_seg(w);
        return false;
    });
    return words;
}
}  // namespace

LineWords line_words(std::string_view line)
{
    return read_line_words<false>(line);
}

LineWords line_words_and_seg(std::string_view line)
{
    return read_line_words<true>(line);
}

bool LineWords::defines(std::string_view keyword) const
{
    return equals_ignore_case(first, keyword) || equals_ignore_case(second, keyword);
}

std::string strip_label(const std::string& line)
{
    if (!is_label_line(line)) return line;
    return trim(line.substr(line.find(':') + 1));
}

std::string get_label_prefix(const std::string& line)
{
    if (!is_label_line(line)) return "";
    return trim(line.substr(0, line.find(':') + 1));
}
