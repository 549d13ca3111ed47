#include "encoding/doubleword_operand.h"

#include <initializer_list>
#include <string_view>

#include "encoding/effective_address.h"
#include "encoding/encoding_context.h"
#include "encoding/operand_text.h"
#include "encoding/registers.h"
#include "encoding/symbol_lookup.h"

namespace {

constexpr int16_t kDoublewordSize = 4;

// A doubleword size written at the front of the text, taken off; false when there is none.
bool take_doubleword_size(std::string_view& text)
{
    for (std::string_view prefix : {"DWORD PTR ", "DWORD PTR[", "DWORD ", "DWORD[", "FAR PTR ", "FAR PTR[", "FAR "}) {
        if (!starts_with(text, prefix)) continue;
        text = trim_view(text.substr(prefix.back() == '[' ? prefix.size() - 1 : prefix.size()));
        return true;
    }
    return false;
}

// A segment override at the front ("ES:", "es : "), taken off and given back as "ES:"; "" when none.
std::string take_override(std::string_view& text)
{
    const std::string_view rest = strip_segment_override_view(text);
    if (rest.size() == text.size()) return "";
    const std::string override = segment_override_of(std::string(text)) + ":";
    text = rest;
    return override;
}

bool is_register(std::string_view text)
{
    return reg16_index(text) >= 0 || reg8_index(text) >= 0 || sreg_index(text) >= 0;
}

}  // namespace

std::optional<DoublewordOperand> doubleword_operand(EncodingContext& st, const std::string& operand,
                                                   bool far_written)
{
    std::string_view address = trim_view(operand);
    std::string override = take_override(address);
    const bool sized = take_doubleword_size(address) || far_written;
    if (override.empty()) override = take_override(address);
    if (address.empty() || has_BYTE_prefix(address) || has_WORD_prefix(address) || is_register(address))
        return std::nullopt;
    if (!sized && get_symbol_size(st, address) != kDoublewordSize) return std::nullopt;
    // Its ModR/M byte and displacement are those of a word at the same address.
    if (get_EA_row_word(st, "WORD PTR " + override + std::string(address)) < 0) return std::nullopt;
    return DoublewordOperand{override, std::string(address)};
}

void emit_doubleword_override(EncodingContext& st, const DoublewordOperand& operand)
{
    if (!operand.override.empty()) emit_segment_override(st, operand.override + operand.address);
}
