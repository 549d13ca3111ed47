/*
 * Converts line numbers to and from text in a given radix, and maps radixes to the indexes of the
 * numbering style list.
 */
#include "settings/line_numbering.h"

#include <cctype>
#include <climits>

#include "text/word_walk.h"

std::string line_number_text(int value, int radix)
{
    const char* digits = "0123456789ABCDEF";
    // Negated as long long, because the positive value of INT_MIN does not fit an int; the sign is
    // dropped.
    unsigned v = static_cast<unsigned>(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    // Runs at least once, so 0 gives "0". Digits come out last first: 26 in radix 16 gives A, then
    // 1 in front of it, "1A".
    do {
        out.insert(out.begin(), digits[v % static_cast<unsigned>(radix)]);
        v /= static_cast<unsigned>(radix);
    } while (v != 0);
    return out;
}

int parse_line_number(const std::string& text, int radix)
{
    long long value = 0;
    for (char c : trim_blanks(text)) {
        // Anything that is no digit gets the radix itself as its value and so ends the loop, a
        // minus sign included: "-5" gives 0.
        int d = std::isdigit(static_cast<unsigned char>(c))    ? c - '0'
                : std::isxdigit(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                                                               : radix;
        if (d >= radix) break;
        value = value * radix + d;
        // Checked after every digit, so value cannot grow past what long long holds.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

int style_of_radix(int radix)
{
    switch (radix) {
    case 2: return 1;
    case 8: return 2;
    case 16: return 4;
    default: return 3;
    }
}

int radix_of_style(int style)
{
    constexpr int radixes[] = {10, 2, 8, 10, 16};
    // Style 0 and styles out of range count as decimal. Style 0 does not survive a round trip,
    // since style_of_radix(10) is 3.
    return style >= 0 && style <= 4 ? radixes[style] : 10;
}
