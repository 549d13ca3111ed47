/*
 * Keeps window rectangles in the settings store and fits them to the screens when they are read
 * back. Loading reads four numbers, each with its own fallback, then limits size and position to a
 * screen. With several screens, nearest_screen first picks the one to fit to, by overlap and then
 * by distance. The maximised state is kept apart from the rectangle, so saving one leaves the
 * other alone.
 */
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
    // The whole text has to be a number: "120px" parses as 120 but leaves text over, so current is
    // used instead.
    return ec == std::errc() && end == text.data() + text.size() ? value : current;
}

// The upper bound wins when the screen is too small for both.
int clamp_to(int value, int low, int high)
{
    // With a screen width of 1200, size_on asks for 1500 to 1100 and gets 1100.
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

namespace {

TwipsRect stored_rect(const SettingsStore& store, const std::string& window, const TwipsRect& current)
{
    return {stored(store, window + "_LEFT", current.left), stored(store, window + "_TOP", current.top),
            stored(store, window + "_WIDTH", current.width), stored(store, window + "_HEIGHT", current.height)};
}

// At least 1500 twips of the window stay on the screen, its top edge included.
TwipsRect position_on(TwipsRect r, const TwipsRect& screen)
{
    // Works on the offset from the screen's own edge, as a screen may start anywhere on the
    // desktop. On a screen at 1000 and 20000 wide, a left of 30000 becomes 1000 + min(29000,
    // 18500) = 19500. The max keeps the offset at 0 when the screen is under 1500.
    r.left = screen.left + std::max(0, std::min(r.left - screen.left, screen.width - 1500));
    r.top = screen.top + std::max(0, std::min(r.top - screen.top, screen.height - 1500));
    return r;
}

TwipsRect size_on(TwipsRect r, const TwipsRect& screen)
{
    r.width = clamp_to(r.width, 1500, screen.width - 100);
    r.height = clamp_to(r.height, 1500, screen.height - 500);
    return r;
}

// Length shared by two spans on one axis; 0 when they only touch or lie apart.
long long overlap(int a_start, int a_length, int b_start, int b_length)
{
    return std::max(0LL, static_cast<long long>(std::min(a_start + a_length, b_start + b_length)) -
                             std::max(a_start, b_start));
}

// Distance between two spans on one axis, whichever comes first; 0 when they touch or overlap.
long long gap(int a_start, int a_length, int b_start, int b_length)
{
    return std::max({0LL, static_cast<long long>(b_start) - (a_start + a_length),
                     static_cast<long long>(a_start) - (b_start + b_length)});
}

}  // namespace

TwipsRect load_window_position(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                               const TwipsSize& screen)
{
    const TwipsRect placed = position_on(stored_rect(store, window, current), {0, 0, screen.width, screen.height});
    // Only the position comes from the store; the size stays as the caller gave it.
    return {placed.left, placed.top, current.width, current.height};
}

TwipsRect load_window_size(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                           const TwipsSize& screen)
{
    const TwipsRect sized = size_on(stored_rect(store, window, current), {0, 0, screen.width, screen.height});
    return {current.left, current.top, sized.width, sized.height};
}

std::size_t nearest_screen(const TwipsRect& r, const std::vector<TwipsRect>& screens)
{
    std::size_t best = 0;
    // Starting at -1 lets the first screen win even with no overlap, which also gives best_gap a
    // real value before it is compared.
    long long best_overlap = -1, best_gap = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const TwipsRect& s = screens[i];
        const long long o = overlap(r.left, r.width, s.left, s.width) * overlap(r.top, r.height, s.top, s.height);
        const long long dx = gap(r.left, r.width, s.left, s.width), dy = gap(r.top, r.height, s.top, s.height);
        // The squared distance is enough for comparing, so no root is taken.
        const long long g = dx * dx + dy * dy;
        // The gap decides only while no screen overlaps at all. On a tie the earlier screen stays.
        // An empty list gives 0, so callers must check for that before indexing.
        if (o > best_overlap || (o == 0 && best_overlap == 0 && g < best_gap)) {
            best = i;
            best_overlap = o;
            best_gap = g;
        }
    }
    return best;
}

TwipsRect load_window_placement(const SettingsStore& store, const std::string& window, const TwipsRect& current,
                                const std::vector<TwipsRect>& screens)
{
    const TwipsRect r = stored_rect(store, window, current);
    // Without screens there is nothing to fit to, so the stored values are returned unlimited.
    if (screens.empty()) return r;
    const TwipsRect& screen = screens[nearest_screen(r, screens)];
    return position_on(size_on(r, screen), screen);
}

void save_window_maximised(SettingsStore& store, const std::string& window, bool maximised)
{
    store.set(section, window + "_STATE", maximised ? "2" : "0");
}

bool load_window_maximised(const SettingsStore& store, const std::string& window)
{
    // A missing or any other value counts as not maximised.
    return store.get(section, window + "_STATE", "0") == "2";
}
