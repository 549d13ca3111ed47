// Number literal and constant-expression tests, quoted characters.
#include "numbers/literals.h"

#include <array>
#include <utility>

#include "numbers/keyword_operators.h"
#include "text/name_hash.h"

namespace {

// Tests only the first `end` characters, so a caller can leave the radix suffix out; `end` must
// not pass the word's size.
bool all_digits_of(std::string_view word, size_t end, int base)
{
    for (size_t i = 0; i < end; ++i) {
        int d = hex_digit_value(word[i]);
        if (d < 0 || d >= base) return false;
    }
    return true;
}

bool is_operator_char(char c)
{
    static const auto kTable = [] {
        std::array<bool, 256> table{};
        for (char o : std::string_view("{}[]+-*/()^~%<>&|")) table[static_cast<unsigned char>(o)] = true;
        return table;
    }();
    // The cast keeps the index in 0..255, since a plain char from 80h up may be negative.
    return kTable[static_cast<unsigned char>(c)];
}

}  // namespace

int suffix_radix(char last)
{
    static const auto kPositions = [] {
        std::array<int8_t, 256> positions{};
        const std::string_view chars = "0123456789HOBD";
        for (size_t i = 0; i < chars.size(); ++i) {
            positions[static_cast<unsigned char>(chars[i])] = int8_t(i + 1);
            // Setting bit 20h lowers a letter and leaves a digit as it is, so for '0' (30h) both
            // writes hit one entry.
            positions[static_cast<unsigned char>(chars[i] | 0x20)] = int8_t(i + 1);  // h o b d
        }
        // Q is MASM's other octal suffix, kept apart from O because it cannot be read as 0.
        positions['Q'] = positions['q'] = positions['O'];
        return positions;
    }();
    return kPositions[static_cast<unsigned char>(last)];
}

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The first character must be a digit, which keeps a name such as FFh apart from a number: 0FFh
// has suffix position 11, its 0FF passes as base 16, and the result is 11. A final B or D is taken
// as the suffix, so 12B fails on the digit 2 and gives 0.
int literal_radix(std::string_view word)
{
    if (word.empty() || word[0] < '0' || word[0] > '9') return 0;
    const int radix = suffix_radix(word.back());
    bool digits = false;
    switch (radix) {
    case 0: return 0;
    case 11: digits = all_digits_of(word, word.size() - 1, 16); break;
    case 12: digits = all_digits_of(word, word.size() - 1, 8); break;
    case 13: digits = all_digits_of(word, word.size() - 1, 2); break;
    case 14: digits = all_digits_of(word, word.size() - 1, 10); break;
    default: digits = all_digits_of(word, word.size(), 10); break;
    }
    return digits ? radix : 0;
}

ImmediateTest test_immediate(const OperandLookup& lookup, std::string_view text)
{
    // The rest of the text is not examined, so names_symbol stays false even when a label follows.
    if (text.size() >= 7 && equals_ignore_case(text.substr(0, 7), "OFFSET ")) return {true, false};
    if (is_number(text)) return {true, false};
    if (text.find_first_of("[]") != std::string::npos) return {};
    // Each piece between operator characters and blanks must be a literal or a label,
    // procedure or segment name.
    ImmediateTest result{true, false};
    size_t piece_start = 0;
    bool name_read = false;  // the piece is the name SIZEOF, TYPE... read: any symbol will do
    for (size_t i = 0; i <= text.size(); ++i) {
        // The blank past the end closes the last piece.
        char c = i < text.size() ? text[i] : ' ';
        if (c != ' ' && !is_operator_char(c)) continue;
        const std::string_view piece = text.substr(piece_start, i - piece_start);
        piece_start = i + 1;
        if (piece.empty()) continue;
        // The flag holds for just one piece after the operator word: in SIZEOF buf+2 it lets the
        // variable buf pass and is down again for 2.
        const bool read_by_operator = std::exchange(name_read, false);
        if (is_number(piece)) continue;
        const int16_t size = lookup.size_named(piece);
        if (size == -1 || size == -5) {
            result.names_symbol = true;
            continue;
        }
        if (read_by_operator) continue;
        // An operator word joins values; alone it is none.
        const Op op = size == 0 && piece.size() < text.size() ? operator_word(piece) : Op::None;
        // Whatever is left, such as a variable with no SIZEOF before it, makes the whole text no
        // immediate.
        if (op == Op::None) return {};
        name_read = reads_name(op);
    }
    return result;
}

bool is_quoted(const std::string& text)
{
    if (text.size() < 2) return false;
    char first = text.front();
    return (first == '"' || first == '\'') && text.back() == first;
}

uint8_t myAsc(const std::string& text)
{
    // Core text is one byte per character in the 8-bit code page already.
    return text.empty() ? 0 : static_cast<uint8_t>(text[0]);
}

std::optional<int16_t> quoted_word(const std::string& text)
{
    if (text.size() > 4 || text.size() < 3 || !is_quoted(text)) return std::nullopt;
    int32_t a = myAsc(text.substr(1, 1));
    // 'A' has its closing quote here and gives 65; 'AB' goes on to 65 * 256 + 66 = 16706, and
    // pairs from 32768 up wrap to negative.
    if (text[2] == '"' || text[2] == '\'') return int16_t(a);
    return to_signed_int(a * 256 + myAsc(text.substr(2, 1)));
}

// Text outside quotes is copied unchanged, so 'A'+1 becomes 65+1.
std::string replace_quoted_chars(const std::string& text, std::vector<std::string>& refused)
{
    std::string result;
    std::string collected;
    char quote = 0;
    for (char c : text) {
        if (!quote) {
            if (c == '"' || c == '\'') {
                quote = c;
                collected.assign(1, c);
            } else {
                result += c;
            }
        } else if (c == quote && collected.size() >= 2) {
            // At least one character has been collected by now, so a quote right after the opening
            // one counts as content: ''' gives 39.
            collected += c;
            const std::optional<int16_t> code = quoted_word(collected);
            // A refused text still puts 0 in the result, so the expression around it keeps an
            // operand there.
            if (!code) refused.push_back(collected);
            result += std::to_string(code.value_or(0));
            quote = 0;
        } else {
            collected += c;
        }
    }
    return result;
}
