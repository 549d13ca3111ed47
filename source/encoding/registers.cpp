// Register names by their codes.
#include "encoding/registers.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// Index of a letter A..Z in either case, or -1.
int letter(char c)
{
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

// Every register name has two letters: a table over letter pairs answers in one step, and
// operands are tested against the register lists more than anything else.
using PairTable = std::array<int8_t, 26 * 26>;

template <size_t N>
PairTable pair_table(const std::array<std::string_view, N>& names)
{
    PairTable table;
    table.fill(-1);
    for (size_t i = 0; i < N; ++i) table[letter(names[i][0]) * 26 + letter(names[i][1])] = int8_t(i);
    return table;
}

int index_in(const PairTable& table, std::string_view text)
{
    if (text.size() != 2) return -1;
    const int first = letter(text[0]), second = letter(text[1]);
    return first < 0 || second < 0 ? -1 : table[first * 26 + second];
}

}  // namespace

int reg8_index(std::string_view text)
{
    static const PairTable kTable = pair_table(kByteRegisters);
    return index_in(kTable, text);
}

int reg16_index(std::string_view text)
{
    static const PairTable kTable = pair_table(kWordRegisters);
    return index_in(kTable, text);
}

int sreg_index(std::string_view text)
{
    static const PairTable kTable = pair_table(kSegmentRegisters);
    return index_in(kTable, text);
}
