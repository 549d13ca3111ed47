// Values kept in the settings store: custom colours, window placement, the output folder.
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "settings/custom_colors.h"
#include "settings/output_folder.h"
#include "settings/window_placement.h"

TEST(CustomColors, DefaultIsWhiteThroughoutAndSavedBytesComeBack)
{
    MemorySettingsStore store;
    std::string colors(128, '\0');
    load_custom_colors(store, colors);
    EXPECT_EQ(colors.substr(0, 8), std::string("\xFF\xFF\xFF\0\xFF\xFF\xFF\0", 8));

    std::string mine = colors;
    mine[0] = '\x12';
    mine[127] = '\x7F';
    save_custom_colors(store, mine);
    EXPECT_EQ(store.get("CustColors", "C1", ""), "18");
    std::string back(128, '\0');
    load_custom_colors(store, back);
    EXPECT_EQ(back, mine);
}

TEST(CustomColors, ANonNumericValueStopsTheReading)
{
    MemorySettingsStore store;
    store.set("CustColors", "C1", "7");
    store.set("CustColors", "C3", "red");
    std::string colors(128, '\0');
    load_custom_colors(store, colors);
    EXPECT_EQ(colors.substr(0, 4), std::string("\x07\xFF\0\0", 4));
    store.set("CustColors", "C3", "256");
    load_custom_colors(store, colors);
    EXPECT_EQ(colors[2], '\0');
}

TEST(CustomColors, ShortBufferIsSavedPaddedWithZeros)
{
    MemorySettingsStore store;
    save_custom_colors(store, "\x01\x02");
    EXPECT_EQ(store.get("CustColors", "C2", ""), "2");
    EXPECT_EQ(store.get("CustColors", "C128", ""), "0");
}

TEST(WindowPlacement, StoredValuesAreKeptOnTheScreen)
{
    const TwipsSize screen{28800, 16200};
    const TwipsRect current{600, 700, 9000, 6000};
    struct Case {
        std::string left, top, width, height;
        TwipsRect expected;
    };
    const Case cases[] = {
        {"1200", "900", "8000", "5000", {1200, 900, 8000, 5000}},
        {"-50", "-1", "1000", "100", {0, 0, 1500, 1500}},
        {"99999", "99999", "99999", "99999", {28800 - 1500, 16200 - 1500, 28800 - 100, 16200 - 500}},
        {"abc", "12x", "", "1e3", {600, 700, 9000, 6000}},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        store.set("WinStates", "frmEvaluator_LEFT", c.left);
        store.set("WinStates", "frmEvaluator_TOP", c.top);
        store.set("WinStates", "frmEvaluator_WIDTH", c.width);
        store.set("WinStates", "frmEvaluator_HEIGHT", c.height);
        TwipsRect pos = load_window_position(store, "frmEvaluator", current, screen);
        TwipsRect size = load_window_size(store, "frmEvaluator", current, screen);
        EXPECT_EQ(pos.left, c.expected.left) << c.left;
        EXPECT_EQ(pos.top, c.expected.top) << c.top;
        EXPECT_EQ(size.width, c.expected.width) << c.width;
        EXPECT_EQ(size.height, c.expected.height) << c.height;
    }
}

TEST(WindowPlacement, MissingValuesKeepTheCurrentOnesAndSavedOnesReturn)
{
    MemorySettingsStore store;
    const TwipsSize screen{28800, 16200};
    TwipsRect current{600, 700, 9000, 6000};
    EXPECT_EQ(load_window_size(store, "frmMain", current, screen).width, 9000);
    save_window_placement(store, "frmMain", {300, 400, 5000, 4000});
    EXPECT_EQ(store.get("WinStates", "frmMain_LEFT", ""), "300");
    EXPECT_EQ(load_window_position(store, "frmMain", current, screen).top, 400);
    EXPECT_EQ(load_window_size(store, "frmMain", current, screen).height, 4000);
}

TEST(WindowPlacement, APlacementComesBackOnTheScreenItBelongsOn)
{
    // Two screens side by side, the second smaller and lower.
    const std::vector<TwipsRect> screens{{0, 0, 28800, 16200}, {28800, 1500, 19200, 12000}};
    const TwipsRect current{600, 700, 9000, 6000};
    struct Case {
        const char* name;
        TwipsRect stored;
        TwipsRect expected;
    };
    const Case cases[] = {
        {"on the first", {1200, 900, 8000, 5000}, {1200, 900, 8000, 5000}},
        {"on the second", {30000, 2000, 8000, 5000}, {30000, 2000, 8000, 5000}},
        {"mostly on the second", {27000, 2000, 8000, 5000}, {28800, 2000, 8000, 5000}},
        {"right of the second", {90000, 3000, 8000, 5000}, {28800 + 19200 - 1500, 3000, 8000, 5000}},
        {"above the second", {40000, -9000, 8000, 5000}, {40000, 1500, 8000, 5000}},
        {"left of the first", {-90000, -10, 8000, 5000}, {0, 0, 8000, 5000}},
        {"below the first, too big", {500, 90000, 99999, 99999}, {500, 16200 - 1500, 28800 - 100, 16200 - 500}},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        save_window_placement(store, "frmMain", c.stored);
        const TwipsRect r = load_window_placement(store, "frmMain", current, screens);
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_EQ(r.height, c.expected.height) << c.name;
    }
    MemorySettingsStore empty;
    const TwipsRect r = load_window_placement(empty, "frmMain", current, screens);
    EXPECT_EQ(r.left, current.left);
    EXPECT_EQ(r.width, current.width);
    EXPECT_FALSE(load_window_maximised(empty, "frmMain"));
    save_window_maximised(empty, "frmMain", true);
    EXPECT_EQ(empty.get("WinStates", "frmMain_STATE", ""), "2");
    EXPECT_TRUE(load_window_maximised(empty, "frmMain"));
}

TEST(OutputFolder, DefaultMarkerAndRefusedFolders)
{
    MemorySettingsStore store;
    EXPECT_TRUE(output_directory_is_default(store));
    EXPECT_EQ(stored_output_directory(store, "/home/ann/.local/share/tarnwick"),
              "/home/ann/.local/share/tarnwick/MyBuild");
    store_output_directory(store, false, "/tmp/out");
    EXPECT_FALSE(output_directory_is_default(store));
    EXPECT_EQ(stored_output_directory(store, "/w"), "/tmp/out");
    store_output_directory(store, true, "/tmp/out");
    EXPECT_EQ(store.get("Dirs", "OutputDir", ""), "[default]");

    for (const char* p : {"", "   ", "/opt/Tarnwick", "/opt/tarnwick/", " /OPT/TARNWICK "})
        EXPECT_TRUE(is_wrong_output_directory(p, "/opt/tarnwick")) << p;
    EXPECT_FALSE(is_wrong_output_directory("/opt/tarnwick/out", "/opt/tarnwick"));
}
