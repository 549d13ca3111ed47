#pragma once
// Where windows were and how big, in twips, in the settings store section "WinStates".
#include <string>
#include <vector>

class SettingsStore;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

// Stores left, top, width and height under the window's name.
void save_window_placement(SettingsStore& store, const std::string& window, const TwipsRect& r);
// The stored position kept on the screen: at least 0, at most the screen size less 1500.
// Each value is taken from current when it is missing or not a number.
TwipsRect load_window_position(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                               const TwipsSize& screen);
// The stored size: at least 1500; at most the screen width less 100 and height less 500.
TwipsRect load_window_size(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                           const TwipsSize& screen);

// The screen (by index) a placement belongs on: the one it overlaps most, or the nearest one
// when it lies off every screen. Screens are areas of the desktop in twips.
std::size_t nearest_screen(const TwipsRect& placement, const std::vector<TwipsRect>& screens);
// The stored placement on the screen it belongs on, size and position kept within that
// screen as load_window_size and load_window_position keep them within a single screen.
TwipsRect load_window_placement(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                                const std::vector<TwipsRect>& screens);

// Whether the window was maximised when last saved (key window + "_STATE": "2" maximised, "0"
// not), so it comes back maximised over its stored normal placement.
void save_window_maximised(SettingsStore& store, const std::string& window, bool maximised);
bool load_window_maximised(const SettingsStore& store, const std::string& window);
