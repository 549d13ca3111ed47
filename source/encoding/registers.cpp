// Register names in encoding order.
#include "encoding/registers.h"

#include <array>
#include <string_view>

#include "encoding/operand_text.h"

namespace {

template <size_t N>
int index_in(const std::array<std::string_view, N>& names, std::string_view text)
{
    if (text.size() != 2) return -1;
    for (size_t i = 0; i < N; ++i)
        if (equals_ignore_case(text, names[i])) return int(i);
    return -1;
}

}  // namespace

int reg8_index(std::string_view text)
{
    static constexpr std::array<std::string_view, 8> kNames = {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"};
    return index_in(kNames, text);
}

int reg16_index(std::string_view text)
{
    static constexpr std::array<std::string_view, 8> kNames = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};
    return index_in(kNames, text);
}

int sreg_index(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> kNames = {"ES", "CS", "SS", "DS"};
    return index_in(kNames, text);
}
