#include "settings/window_placement.h"

#include <algorithm>
#include <charconv>

#include "platform/settings_store.h"

namespace {

const char* const section = "WinStates";

int stored(const SettingsStore& store, const std::string& key, int current)
{
    std::string text = store.get(section, key, std::to_string(current));
    int value = current;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : current;
}

// The upper bound wins when the screen is too small for both.
int clamp_to(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

}  // namespace

void save_window_placement(SettingsStore& store, const std::string& window, const TwipsRect& r)
{
    store.set(section, window + "_LEFT", std::to_string(r.left));
    store.set(section, window + "_TOP", std::to_string(r.top));
    store.set(section, window + "_WIDTH", std::to_string(r.width));
    store.set(section, window + "_HEIGHT", std::to_string(r.height));
}

TwipsRect load_window_position(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                               const TwipsSize& screen)
{
    TwipsRect r = current;
    r.left = std::max(0, std::min(stored(store, window + "_LEFT", current.left), screen.width - 1500));
    r.top = std::max(0, std::min(stored(store, window + "_TOP", current.top), screen.height - 1500));
    return r;
}

TwipsRect load_window_size(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                           const TwipsSize& screen)
{
    TwipsRect r = current;
    r.width = clamp_to(stored(store, window + "_WIDTH", current.width), 1500, screen.width - 100);
    r.height = clamp_to(stored(store, window + "_HEIGHT", current.height), 1500, screen.height - 500);
    return r;
}
