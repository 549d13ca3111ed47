// Number literal and constant-expression tests, quoted characters.
#include "numbers/literals.h"

#include <array>

#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"

namespace {

// Position of the literal's last character in "0123456789HOBD", 1-based; 0 when absent.
int radix_position(char last)
{
    static const auto kPositions = [] {
        std::array<int8_t, 256> positions{};
        const std::string_view chars = "0123456789HOBD";
        for (size_t i = 0; i < chars.size(); ++i) {
            positions[static_cast<unsigned char>(chars[i])] = int8_t(i + 1);
            positions[static_cast<unsigned char>(chars[i] | 0x20)] = int8_t(i + 1);  // h o b d
        }
        return positions;
    }();
    return kPositions[static_cast<unsigned char>(last)];
}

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
    return kTable[static_cast<unsigned char>(c)];
}

}  // namespace

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool is_number(EncodingContext& st, std::string_view word)
{
    if (word.empty() || word[0] < '0' || word[0] > '9') return false;
    st.last_number_radix = radix_position(word.back());
    switch (st.last_number_radix) {
    case 0: return false;
    case 11: return all_digits_of(word, word.size() - 1, 16);
    case 12: return all_digits_of(word, word.size() - 1, 8);
    case 13: return all_digits_of(word, word.size() - 1, 2);
    case 14: return all_digits_of(word, word.size() - 1, 10);
    default: return all_digits_of(word, word.size(), 10);
    }
}

bool is_immediate(EncodingContext& st, std::string_view text)
{
    st.last_number_radix = 0;
    st.symbol_in_immediate = false;
    if (starts_with(text, "OFFSET ")) return true;
    if (is_number(st, text)) return true;
    if (text.find_first_of("[]") != std::string::npos) return false;
    // Each piece between operator characters and blanks must be a literal or a label,
    // procedure or segment name.
    size_t piece_start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ' ';
        if (c != ' ' && !is_operator_char(c)) continue;
        const std::string_view piece = text.substr(piece_start, i - piece_start);
        piece_start = i + 1;
        if (piece.empty()) continue;
        if (!is_number(st, piece)) {
            int16_t size = get_symbol_size(st, piece);
            if (size != -1 && size != -5) return false;
            st.symbol_in_immediate = true;
        }
    }
    return true;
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

int16_t quoted_to_word(EncodingContext& st, const std::string& text)
{
    if (text.size() > 4 || text.size() < 3 || !is_quoted(text)) {
        addErr(st, st.current_line, "Cannot convert to 16 bit value: " + text);
        return 0;
    }
    int32_t a = myAsc(text.substr(1, 1));
    if (text[2] == '"' || text[2] == '\'') return int16_t(a);
    return to_signed_int(a * 256 + myAsc(text.substr(2, 1)));
}

std::string replace_quoted_chars(EncodingContext& st, const std::string& text)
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
            collected += c;
            result += std::to_string(quoted_to_word(st, collected));
            quote = 0;
        } else {
            collected += c;
        }
    }
    return result;
}
