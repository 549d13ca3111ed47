/*
 * Stores the custom colours as one decimal number per byte, under keys counted from 1, and reads
 * them back into a string of fixed length.
 */
#include "settings/custom_colors.h"

#include <charconv>

#include "platform/settings_store.h"

namespace {

const char* const section = "CustColors";

std::string key(int i)
{
    return "C" + std::to_string(i);
}

// Unset groups are white: red, green and blue 255, the fourth byte 0.
std::string default_byte(int i)
{
    return i % 4 == 0 ? "0" : "255";
}

}  // namespace

void load_custom_colors(const SettingsStore& store, std::string& custom_colors)
{
    // Gives every index below a place; bytes already there stay unless a value replaces them.
    custom_colors.resize(custom_color_bytes, '\0');
    for (int i = 1; i <= custom_color_bytes; ++i) {
        std::string text = store.get(section, key(i), default_byte(i));
        int value = -1;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number from 0 to 255, so "12x" is refused; the bytes read
        // before it are kept.
        if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 255) return;
        custom_colors[static_cast<std::size_t>(i - 1)] = static_cast<char>(value);
    }
}

void save_custom_colors(SettingsStore& store, const std::string& custom_colors)
{
    std::string bytes = custom_colors.substr(0, custom_color_bytes);
    bytes.resize(custom_color_bytes, '\0');
    for (int i = 1; i <= custom_color_bytes; ++i)
        store.set(section, key(i), std::to_string(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i - 1)])));
}
