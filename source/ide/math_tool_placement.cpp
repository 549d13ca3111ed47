/*
 * Converts a tool window's geometry between pixels and twips so that it can be stored and restored
 * independently of the screen's DPI. Both functions do nothing without a settings store.
 */
#include "ide/math_tool_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "settings/window_placement.h"

namespace {

// 1440 twips per inch at the screen's logical DPI (15 per pixel at 96 DPI).
int to_twips(int pixels, double dpi) { return qRound(pixels * 1440.0 / dpi); }
// The inverse of to_twips: 320 pixels at 96 DPI are stored as 4800 twips, which become 480 pixels
// at 144 DPI.
int to_pixels(int twips, double dpi) { return qRound(twips * dpi / 1440.0); }

}  // namespace

void restore_tool_placement(QWidget& window, SettingsStore* settings, const char* name, bool with_size)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!settings || !screen) return;
    const double dx = window.logicalDpiX(), dy = window.logicalDpiY();
    const TwipsRect now{to_twips(window.x(), dx), to_twips(window.y(), dy), to_twips(window.width(), dx),
                        to_twips(window.height(), dy)};
    const QSize s = screen->availableGeometry().size();
    const TwipsSize screen_twips{to_twips(s.width(), dx), to_twips(s.height(), dy)};
    // Without with_size only the position is restored and the window keeps its own size. Both
    // loads receive the rectangle measured before any resizing.
    if (with_size) {
        const TwipsRect size = load_window_size(*settings, name, now, screen_twips);
        window.resize(to_pixels(size.width, dx), to_pixels(size.height, dy));
    }
    const TwipsRect pos = load_window_position(*settings, name, now, screen_twips);
    window.move(to_pixels(pos.left, dx), to_pixels(pos.top, dy));
}

void save_tool_placement(QWidget& window, SettingsStore* settings, const char* name)
{
    // A missing store is tolerated here as well, so callers need not check for one.
    if (!settings || window.isMinimized() || window.isMaximized()) return;
    const double dx = window.logicalDpiX(), dy = window.logicalDpiY();
    save_window_placement(*settings, name,
                          {to_twips(window.x(), dx), to_twips(window.y(), dy), to_twips(window.width(), dx),
                           to_twips(window.height(), dy)});
}
