// INT 33h: the mouse driver's functions that programs use.
#include "emulator/mouse.h"

#include <algorithm>

#include "emulator/service_call.h"
#include "emulator/video_text.h"

// Only the part of a move that stays in the program's range counts as motion: with the full range
// and the pointer at x = 639, a host position of 700 is clamped to 639 and adds 0. The differences
// need the old position, so they are taken before x and y are stored.
void move_mouse(MouseState& mouse, int x, int y, uint8_t buttons)
{
    x = std::clamp(x, mouse.min_x, mouse.max_x);
    y = std::clamp(y, mouse.min_y, mouse.max_y);
    mouse.motion_x += x - mouse.x;
    mouse.motion_y += y - mouse.y;
    mouse.x = x;
    mouse.y = y;
    // A press or release is logged only where a button's bit changes, so repeated calls with a
    // button held add one press in total. The old buttons must stay in place until the loop ends.
    for (int b = 0; b < 3; ++b) {
        bool was = mouse.buttons >> b & 1, is = buttons >> b & 1;
        MouseButtonLog& l = mouse.log[size_t(b)];
        if (is && !was) {
            ++l.presses;
            l.press_x = int16_t(x);
            l.press_y = int16_t(y);
        } else if (was && !is) {
            ++l.releases;
            l.release_x = int16_t(x);
            l.release_y = int16_t(y);
        }
    }
    mouse.buttons = buttons;
}

namespace {

constexpr uint16_t kInstalled = 0xFFFF;
constexpr uint16_t kTwoButtons = 2;

// Text modes report the pointer on whole character cells.
int snapped(const Cpu& cpu, int v)
{
    // Clearing the low three bits rounds down to a multiple of 8: 639 is reported as 632, the left
    // edge of column 79.
    return mode_is_graphics(cpu) ? v : v & ~7;
}

// Everything returns to its initial value: pointer at 320,100, full ranges, counts at zero,
// pointer hidden. Keeping the held buttons stops the next move_mouse from logging a new press for
// them.
void reset(ServiceCall& call)
{
    MouseState fresh;
    fresh.buttons = call.m.mouse.buttons;  // the buttons held stay held
    call.m.mouse = fresh;
    call.r.ax = kInstalled;
    call.r.bx = kTwoButtons;
    call.finish();
}

void position_and_buttons(ServiceCall& call)
{
    const MouseState& mouse = call.m.mouse;
    call.r.bx = mouse.buttons;
    call.r.cx = uint16_t(snapped(call.cpu, mouse.x));
    call.r.dx = uint16_t(snapped(call.cpu, mouse.y));
    call.finish();
}

// BX selects the button, and a value above 2 reads the middle button's log. Reading clears the
// chosen count but keeps its position.
void button_log(ServiceCall& call, bool presses)
{
    MouseState& mouse = call.m.mouse;
    MouseButtonLog& l = mouse.log[std::min<size_t>(call.r.bx, 2)];
    call.r.ax = mouse.buttons;
    call.r.bx = presses ? l.presses : l.releases;
    call.r.cx = uint16_t(snapped(call.cpu, presses ? l.press_x : l.release_x));
    call.r.dx = uint16_t(snapped(call.cpu, presses ? l.press_y : l.release_y));
    (presses ? l.presses : l.releases) = 0;
    call.finish();
}

// The bounds are signed and may come in either order; sorting them gives std::clamp the low <=
// high it requires here and in move_mouse. A pointer left outside is pulled in without counting as
// motion.
void set_range(ServiceCall& call, int& low, int& high, int& at)
{
    low = std::min<int16_t>(int16_t(call.r.cx), int16_t(call.r.dx));
    high = std::max<int16_t>(int16_t(call.r.cx), int16_t(call.r.dx));
    at = std::clamp(at, low, high);
    call.finish();
}

// Negative motion goes out as two's complement: -3 becomes FFFDh. Reading restarts both counts.
void motion(ServiceCall& call)
{
    MouseState& mouse = call.m.mouse;
    call.r.cx = uint16_t(mouse.motion_x);
    call.r.dx = uint16_t(mouse.motion_y);
    mouse.motion_x = mouse.motion_y = 0;
    call.finish();
}

}  // namespace

void mouse_service(ServiceCall& call)
{
    MouseState& mouse = call.m.mouse;
    switch (call.r.ax) {
    case 0x00:
    case 0x21: return reset(call);
    // Hides add up but shows stop at 0: after two hides from 0, two shows are needed.
    case 0x01: mouse.shown = std::min(mouse.shown + 1, 0); return call.finish();
    case 0x02: --mouse.shown; return call.finish();
    case 0x03: return position_and_buttons(call);
    case 0x04:
        mouse.x = std::clamp<int>(int16_t(call.r.cx), mouse.min_x, mouse.max_x);
        mouse.y = std::clamp<int>(int16_t(call.r.dx), mouse.min_y, mouse.max_y);
        return call.finish();
    case 0x05: return button_log(call, true);
    case 0x06: return button_log(call, false);
    case 0x07: return set_range(call, mouse.min_x, mouse.max_x, mouse.x);
    case 0x08: return set_range(call, mouse.min_y, mouse.max_y, mouse.y);
    case 0x0B: return motion(call);
    // The pointer's shape, sensitivity, ratio, hiding area and display page: accepted, and the
    // host keeps its own pointer.
    case 0x09:
    case 0x0A:
    case 0x0F:
    case 0x10:
    case 0x13:
    case 0x1A:
    case 0x1D: return call.finish();
    case 0x24:  // version 6.26, a PS/2 mouse
        call.r.bx = 0x0626;
        call.r.cx = 0x0400;
        return call.finish();
    default: return call.not_emulated();
    }
}
