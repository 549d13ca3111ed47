// Words of a line: the text helpers the whole assembler cuts its lines with.
#include "text/word_walk.h"

#include <algorithm>
#include <array>

namespace {

// Separators compared ignoring case; CR and LF always separate.
using SeparatorTable = std::array<bool, 256>;

// A letter given as a separator is marked in both cases, so a test needs one look-up and no
// folding; a separator without case just marks the same entry twice.
SeparatorTable make_separator_table(const std::string& separators)
{
    SeparatorTable table{};
    for (char c : separators) {
        table[static_cast<unsigned char>(upper_char(c))] = true;
        table[static_cast<unsigned char>(lower_char(c))] = true;
    }
    table['\r'] = table['\n'] = true;
    return table;
}

// The common set and the blank are built once; other sets are built into `scratch`.
const SeparatorTable& separator_table(const std::string& separators, SeparatorTable& scratch)
{
    // Both tables are built on the first call and then shared; scratch stays untouched for them.
    static const SeparatorTable kCommon = make_separator_table(kSeparators);
    static const SeparatorTable kBlank = make_separator_table(" ");
    // Callers pass kSeparators itself nearly always: the address settles it without a compare.
    if (&separators == &kSeparators) return kCommon;
    if (separators.size() == 1 && separators[0] == ' ') return kBlank;
    if (separators == kSeparators) return kCommon;
    // The reference returned here leads to the caller's scratch, so it holds only while that table
    // lives and is not refilled.
    scratch = make_separator_table(separators);
    return scratch;
}

bool is_separator(const SeparatorTable& table, char c)
{
    return table[static_cast<unsigned char>(c)];
}

// Calls visit(begin, end) for word 0, 1, ... until it answers false or the words run out.
template <typename Visit>
void scan_words(std::string_view text, const std::string& separators, bool keep_quoted, Visit visit)
{
    // Declared here so that a table built for an unusual set outlives the whole walk below.
    SeparatorTable scratch;
    const SeparatorTable& table = separator_table(separators, scratch);
    for_each_word_span(
        text, [&table](char c) { return is_separator(table, c); }, keep_quoted, visit);
}

// Walks up to word n and stops there. When the words run out first, or n is negative, the LF put
// in at the start remains and tells the caller that the word is missing.
std::string word_n(const std::string& text, int n, const std::string& separators, bool keep_quoted)
{
    std::string word = kLF;
    int count = 0;
    scan_words(text, separators, keep_quoted, [&](size_t begin, size_t end) {
        if (count++ != n) return true;
        word.assign(text, begin, end - begin);
        return false;
    });
    return word;
}

bool matches_at(const std::string& text, size_t pos, const std::string& part)
{
    // Nearly every separator is one character: compared directly.
    if (part.size() == 1) return pos < text.size() && upper_char(text[pos]) == upper_char(part[0]);
    // The length is checked first, so a part that would run past the end is no match and is never
    // compared with a shortened piece.
    return pos + part.size() <= text.size() &&
           equals_ignore_case(std::string_view(text).substr(pos, part.size()), part);
}

// Overwrites the string already in slot count when there is one, so its buffer is reused, and
// otherwise grows the vector by one; count moves on either way.
void keep_piece(std::vector<std::string>& pieces, size_t& count, const std::string& text, size_t begin, size_t end)
{
    if (pieces.size() <= count) pieces.emplace_back();
    pieces[count++].assign(text, begin, end - begin);
}

}  // namespace

std::string get_word(const std::string& text, int n, const std::string& separators)
{
    return word_n(text, n, separators, false);
}

std::string get_word_quoted(const std::string& text, int n, const std::string& separators)
{
    return word_n(text, n, separators, true);
}

void for_each_word_quoted(std::string_view text, const std::string& separators,
                          const std::function<bool(std::string_view)>& visit)
{
    scan_words(text, separators, true,
               [&](size_t begin, size_t end) { return visit(text.substr(begin, end - begin)); });
}

// Quotes do not protect separators here, just as in get_word. The views point into text, so they
// hold only as long as its characters do.
void get_all_word_views(std::string_view text, const std::string& separators, std::vector<std::string_view>& words)
{
    words.clear();
    scan_words(text, separators, false, [&](size_t begin, size_t end) {
        words.push_back(text.substr(begin, end - begin));
        return true;
    });
}

bool is_around(std::string_view text, char first, char last)
{
    return !text.empty() && text.front() == first && text.back() == last;
}

std::string tabs_to_blanks(const std::string& text)
{
    std::string r = text;
    for (char& c : r)
        if (c == '\t') c = ' ';
    return trim(r);
}

// Gives the position counted from 1, so that 0 can mean absent: BX in "mov ax, bx" starts at index
// 8 and gives 9.
int find_word(std::string_view text, std::string_view word)
{
    int found = 0;
    for_each_unquoted_word(text, [&](std::string_view token, size_t start) {
        if (!equals_ignore_case(token, word)) return false;
        found = int(start) + 1;
        return true;
    });
    return found;
}

std::string trim(const std::string& text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string_view trim_view(std::string_view text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string trim_blanks(const std::string& text)
{
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The view lies in line or in buffer, so it is good only until that string changes or goes away.
std::string_view untabbed(std::string& buffer, const std::string& line)
{
    if (line.find('\t') == std::string::npos) return trim_view(line);
    buffer.assign(line);
    std::replace(buffer.begin(), buffer.end(), '\t', ' ');
    return trim_view(buffer);
}

std::string_view blank_word(std::string_view line, size_t n)
{
    std::string_view found;
    any_blank_word(line, [&](std::string_view w) {
        if (n-- != 0) return false;
        found = w;
        return true;
    });
    return found;
}

// Entries of pieces past the returned count keep their old text, so callers must go by the count.
// At least one piece comes back, an empty one for empty text; "a,,b," cut at "," gives a, b and an
// empty last piece, count 3.
size_t split_pieces(const std::string& text, const std::string& separator, std::vector<std::string>& pieces)
{
    size_t count = 0;
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string::npos) pos = text.size();
    size_t piece_start = pos;
    // An empty separator would match at each position without moving pos, and the inner loop would
    // never end; the whole text becomes one piece instead.
    if (!separator.empty()) {
        while (pos < text.size()) {
            if (!matches_at(text, pos, separator)) {
                ++pos;
                continue;
            }
            keep_piece(pieces, count, text, piece_start, pos);
            // A run of separators counts as one.
            while (matches_at(text, pos, separator)) pos += separator.size();
            piece_start = pos;
        }
    }
    keep_piece(pieces, count, text, piece_start, text.size());
    return count;
}
