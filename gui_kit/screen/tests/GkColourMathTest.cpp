#include "gui_kit/screen/GkScreen.h"
#include "gui_kit/screen/GkSinCos.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GkAdjustLightness, MovesLightnessAndKeepsHue)
{
    struct Case {
        std::uint32_t colour;
        int delta;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x00808080, 0, 0x007F7F7F},    {0x00FF0000, 0, 0x00FF0000},   {0x0000FF00, 0, 0x0000FF00},
        {0x000000FF, 0, 0x000000FF},    {0x00FF0000, -42, 0x00AA0000}, {0x12345678, 252, 0x00FFFFFF},
        {0x00FFFFFF, -300, 0x00000000}, {0xFF00FF00, 0, 0x0000FF00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GkAdjustLightness(c.colour, c.delta), c.expected)
            << std::hex << c.colour << " " << std::dec << c.delta;
    }
}

TEST(GkSinCos, FollowsTheQuarterWaveTableInEveryQuadrant)
{
    // round(1024 sin) except the entries kept one lower, and 89 degrees at 1024.
    const int lower[] = {46, 47, 49, 55, 67, 86, 87};
    for (int degrees = 0; degrees <= 90; ++degrees) {
        int expected = static_cast<int>(std::lround(1024 * std::sin(degrees * M_PI / 180)));
        for (int l : lower) {
            expected -= l == degrees ? 1 : 0;
        }
        if (degrees == 89) {
            expected = 1024;
        }
        std::int16_t sine = 0;
        GkSinCos(static_cast<std::int16_t>(degrees), &sine, nullptr);
        EXPECT_EQ(sine, expected) << degrees;
    }
    struct Case {
        int angle;
        int sine;
        int cosine;
    };
    const Case cases[] = {{0, 0, 1024},      {45, 724, 724},   {-45, -724, 724}, {90, 1024, 0},
                          {450, 1024, 0},    {180, 0, -1024},  {270, -1024, 0},  {120, 887, -512},
                          {210, -512, -887}, {300, -887, 512}, {-360, 0, 1024},  {32767, 125, 1016}};
    for (const auto& c : cases) {
        std::int16_t sine = 1;
        std::int16_t cosine = 1;
        GkSinCos(static_cast<std::int16_t>(c.angle), &sine, &cosine);
        EXPECT_EQ(sine, c.sine) << c.angle;
        EXPECT_EQ(cosine, c.cosine) << c.angle;
    }
    GkSinCos(30, nullptr, nullptr);
}

} // namespace
