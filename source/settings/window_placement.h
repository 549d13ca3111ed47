#pragma once
// Where windows were and how big, in twips, in the settings store section "WinStates".
#include <string>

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
