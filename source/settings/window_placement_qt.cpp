/*
 * Connects Qt windows to the placement store, which works in twips, while Qt works in pixels.
 * Saving converts the window's geometry to twips; loading has it fitted to the screens, converts
 * it back and applies it. The window's object name is the key, so each window needs its own fixed
 * name before either call. Two further helpers set up sideways scrolling and centring.
 */
#include "settings/window_placement_qt.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "settings/window_placement.h"

namespace {

// The position is the frame's, as move() takes it; the size is the inside, as resize() takes
// it. Mixing the two would move a window down by its title bar at every start.
TwipsRect twips_of(const QWidget& w)
{
    return {pixels_to_twips(w.x(), w), pixels_to_twips(w.y(), w), pixels_to_twips(w.width(), w),
            pixels_to_twips(w.height(), w)};
}

std::vector<TwipsRect> screens_twips(const QWidget& w)
{
    std::vector<TwipsRect> screens;
    // Converted with the window's own resolution for every screen, so that the screens and the
    // window's rectangle share one scale.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        screens.push_back({pixels_to_twips(r.x(), w), pixels_to_twips(r.y(), w), pixels_to_twips(r.width(), w),
                           pixels_to_twips(r.height(), w)});
    }
    return screens;
}

TwipsSize screen_twips(const QWidget& w)
{
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    // The fixed size stands in when Qt reports no screen at all.
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    return {pixels_to_twips(size.width(), w), pixels_to_twips(size.height(), w)};
}

std::string name_of(const QWidget& w)
{
    return w.objectName().toStdString();
}

}  // namespace

int twips_to_pixels(int twips, const QWidget& w)
{
    // A twip is 1/1440 inch: at 96 dots per inch, 1440 twips are 96 pixels, or 15 twips to the
    // pixel. Rounding to whole pixels means that twips which are no multiple of 15 do not come
    // back exactly.
    return static_cast<int>(std::lround(twips * static_cast<double>(w.logicalDpiX()) / 1440.0));
}

int pixels_to_twips(int pixels, const QWidget& w)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / w.logicalDpiX()));
}

void save_window_placement(SettingsStore& store, const QWidget& window)
{
    // A minimised window saves nothing, so both its last placement and its maximised state stay as
    // stored.
    if (window.isMinimized()) return;
    save_window_maximised(store, name_of(window), window.isMaximized());
    // While maximised, the geometry is that of the full screen; skipping it keeps the stored
    // normal placement for when the window is restored.
    if (!window.isMaximized()) save_window_placement(store, name_of(window), twips_of(window));
}

void load_window_placement(const SettingsStore& store, QWidget& window)
{
    const TwipsRect r = load_window_placement(store, name_of(window), twips_of(window), screens_twips(window));
    // Size and position are set before the window is maximised, so that they become its normal
    // geometry. The state is added with an or, which keeps the other state flags.
    window.resize(twips_to_pixels(r.width, window), twips_to_pixels(r.height, window));
    window.move(twips_to_pixels(r.left, window), twips_to_pixels(r.top, window));
    if (load_window_maximised(store, name_of(window))) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void load_window_position(const SettingsStore& store, QWidget& window)
{
    TwipsRect r = load_window_position(store, name_of(window), twips_of(window), screen_twips(window));
    window.move(twips_to_pixels(r.left, window), twips_to_pixels(r.top, window));
}

void load_window_size(const SettingsStore& store, QWidget& window)
{
    TwipsRect r = load_window_size(store, name_of(window), twips_of(window), screen_twips(window));
    window.resize(twips_to_pixels(r.width, window), twips_to_pixels(r.height, window));
}

void AddHorizontalScroll(QListWidget& list)
{
    // The list measures its items itself; it only needs leave to scroll sideways.
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Scrolls by pixels, so long items move smoothly sideways.
    list.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void centre_over_owner(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    // Without a parent the window stays where it is.
    if (!owner) return;
    const QRect frame = owner->window()->frameGeometry();
    // move takes the top left corner, so half the size is taken off the centre: for a centre of
    // 400, 300 and a window of 200 by 100 that is 300, 250. The window needs its final size before
    // this call.
    window.move(frame.center() - QPoint(window.width() / 2, window.height() / 2));
}
