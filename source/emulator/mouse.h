#pragma once
// The mouse as its driver (INT 33h) keeps it: the pointer in virtual coordinates (640x200 in
// the modes here: text cells are 8x8, mode 13h pixels count double across), the buttons, and
// the counts of presses and releases. The host moves it; without a host it rests, unclicked.
#include <array>
#include <cstdint>

constexpr int kMouseWidth = 640, kMouseHeight = 200;

struct MouseButtonLog {
    uint16_t presses = 0, releases = 0;
    int16_t press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

struct MouseState {
    int x = kMouseWidth / 2, y = kMouseHeight / 2;
    uint8_t buttons = 0;  // bit 0 left, 1 right, 2 middle
    int shown = -1;       // the pointer shows at 0; each hide takes one off
    int min_x = 0, max_x = kMouseWidth - 1, min_y = 0, max_y = kMouseHeight - 1;
    int motion_x = 0, motion_y = 0;  // mickeys since the program last asked (one per pixel)
    std::array<MouseButtonLog, 3> log{};
};

// The host's pointer over the screen, in virtual coordinates, and its buttons.
void move_mouse(MouseState& mouse, int x, int y, uint8_t buttons);

// What the host draws: the pointer, when the program shows it.
struct MousePointer {
    bool visible = false;
    int x = 0, y = 0;  // virtual coordinates
};
