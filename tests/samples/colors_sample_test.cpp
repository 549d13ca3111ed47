// The Colors sample: mode 13h through INT 10h and the colour grid in video memory.
#include <gtest/gtest.h>

#include "samples/sample_build.h"

namespace {

constexpr uint16_t kVga = 0xA000;

uint8_t pixel(const RunResult& r, int x, int y)
{
    return r.byte_at(kVga, uint16_t(y * 320 + x));
}

TEST(ColorsSample, DrawsTheColourGridInMode13hAndRestoresTextMode)
{
    RunOptions options;
    options.keys = " ";
    RunResult r = run_sample("int10_13.asm", "com", options);
    ASSERT_TRUE(r.exited) << r.error;
    EXPECT_EQ(r.machine->video_mode(), kTextMode);  // back in text mode, the pixels kept

    // Boxes of 20 x 12 pixels, colour = 16 * box row + box column.
    struct Pixel {
        int x, y, colour;
    } pixels[] = {
        {0, 0, 0},       {19, 11, 0},     {20, 0, 1},  {319, 0, 15},    {0, 12, 16},   {25, 13, 17},   {160, 100, 136},
        {319, 191, 255}, {300, 180, 255}, {0, 192, 0}, {255, 195, 255}, {256, 199, 0}, {319, 199, 63},
    };
    for (const auto& p : pixels) EXPECT_EQ(pixel(r, p.x, p.y), p.colour) << p.x << "," << p.y;
    // Nothing is written past the 64000 bytes of the screen.
    EXPECT_EQ(r.byte_at(kVga, 64000), 0);
}

TEST(ColorsSample, WaitsForAKeyBeforeLeavingGraphicsMode)
{
    RunResult r = run_sample("int10_13.asm", "com");
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.stop.kind, StopKind::waiting_for_key);
    EXPECT_EQ(r.machine->video_mode(), kGraphicsMode);
}

}  // namespace
