// The power-on palette of the 256-colour mode: the 16 text colours, a grey ramp, then 24 hues
// around the colour wheel at three brightnesses and three saturations, then black.
#include "emulator/video_state.h"
#include "emulator/video_text.h"

namespace {

constexpr uint8_t kTextColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// (low, high) component of each group: bright, medium and dark, each from saturated to pale.
constexpr uint8_t kGroups[9][2] = {
    {0, 63}, {31, 63}, {45, 63}, {0, 28}, {14, 28}, {20, 28}, {0, 16}, {8, 16}, {11, 16},
};

// The 24 hues of one group: from blue, each of red, green and blue rises or falls in turn.
void add_hues(std::array<uint32_t, 256>& palette, int& at, uint8_t low, uint8_t high)
{
    uint8_t ramp[5];
    for (int k = 0; k < 5; ++k) ramp[k] = uint8_t(low + (high - low) * k / 4);
    for (int segment = 0; segment < 6; ++segment) {
        for (int k = 0; k < 4; ++k) {
            uint8_t up = ramp[k], down = ramp[4 - k];
            uint8_t rgb[6][3] = {{up, low, high},   {high, low, down}, {high, up, low},
                                 {down, high, low}, {low, high, up},   {low, down, high}};
            palette[size_t(at++)] = dac_colour(rgb[segment][0], rgb[segment][1], rgb[segment][2]);
        }
    }
}

}  // namespace

std::array<uint32_t, 256> default_palette()
{
    std::array<uint32_t, 256> palette{};
    for (int i = 0; i < 16; ++i)
        palette[size_t(i)] = dac_colour(kTextColours[i][0], kTextColours[i][1], kTextColours[i][2]);
    for (int i = 0; i < 16; ++i) palette[size_t(16 + i)] = dac_colour(kGreys[i], kGreys[i], kGreys[i]);
    int at = 32;
    for (const auto& g : kGroups) add_hues(palette, at, g[0], g[1]);
    return palette;  // 248..255 stay black
}

uint32_t ega_colour(uint8_t rgb)
{
    auto component = [rgb](int bit) { return uint32_t((rgb >> bit & 1) * 0xAA + (rgb >> (bit + 3) & 1) * 0x55); };
    return component(2) << 16 | component(1) << 8 | component(0);
}
