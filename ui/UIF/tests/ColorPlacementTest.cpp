// Colours and placements: the colour replacement rule, alpha, value flags, lightness and fill
// flags, the readable text grey on a colour; the placing rule on both axes and the area it leaves for the next item.
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPlacement.h"

#include "gui_kit/testsupport/GkTextAudit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UIF::CUIFColor;
using UIF::CUIFPlacement;

std::uint32_t colorRgbOf(const CUIFColor& color)
{
    return color.getValue() & 0xFFFFFF;
}

} // namespace

TEST(UifColor, replacementRuleOnlyForSetRgb)
{
    EXPECT_EQ(colorRgbOf(CUIFColor(0, 255, 255, 0)), 0xA0F0F5U);
    CUIFColor halfRed(0xFF000000U);
    halfRed.setRgb(128, 255, 255);
    EXPECT_EQ(halfRed.getValue(), 0xFFA0F0F5U); // alpha kept
    // Near misses and the other setters keep what they are given.
    EXPECT_EQ(colorRgbOf(CUIFColor(0, 255, 254, 0)), 0x00FFFEU);
    EXPECT_EQ(colorRgbOf(CUIFColor(1, 255, 255, 0)), 0x01FFFFU);
    EXPECT_EQ(colorRgbOf(CUIFColor(128, 254, 255, 0)), 0x80FEFFU);
    EXPECT_EQ(colorRgbOf(CUIFColor().setRgbValue(0x00FFFF)), 0x00FFFFU);
    EXPECT_EQ(CUIFColor(0x0000FFFFU).getValue(), 0x0000FFFFU);
}

TEST(UifColor, alphaIsTheTopByteAndSurvivesRgbChanges)
{
    CUIFColor white(255, 255, 255, 0);
    EXPECT_EQ(white.getValue(), 0x00FFFFFFU);
    EXPECT_EQ(white.setAlpha(229), 0xFFFFFFU);
    EXPECT_EQ(white.getValue(), 0xE5FFFFFFU);
    EXPECT_EQ(white.getAlpha(), 229);
    white.setRgbValue(0xC0C0C0);
    EXPECT_EQ(white.getValue(), 0xE5C0C0C0U);
    EXPECT_EQ(CUIFColor(1, 2, 3, 4).getValue(), 0x04010203U);
}

TEST(UifColor, valueFlagsOfEachWayToMakeAColour)
{
    const CUIFColor none;
    EXPECT_FALSE(none.isSpecified());
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(none.getValue(), 0U);
    EXPECT_EQ(none.getMode(), 0);
    const CUIFColor noColour(false);
    EXPECT_TRUE(noColour.isSpecified());
    EXPECT_FALSE(noColour.isSet());
    EXPECT_TRUE(CUIFColor(true).isSet());
    EXPECT_TRUE(CUIFColor(0x00000000U).isSet()); // black with a value
    CUIFColor moded;
    moded.setMode(2);
    EXPECT_TRUE(moded.isSpecified());
    EXPECT_TRUE(moded.isSet());
    CUIFColor cleared(10, 20, 30, 0);
    cleared.setHasValue(false);
    EXPECT_FALSE(cleared.isSet());
    EXPECT_EQ(cleared.getValue(), 0x000A141EU); // the value itself stays
}

TEST(UifColor, rgbLightnessTestAndFillFlags)
{
    std::uint8_t r = 1;
    std::uint8_t g = 1;
    std::uint8_t b = 1;
    CUIFColor hidden(10, 20, 30, 0);
    hidden.setHasValue(false);
    hidden.getRgb(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    CUIFColor(10, 20, 30, 0).getRgb(r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 30);
    EXPECT_TRUE(CUIFColor(150, 150, 151, 0).isLight());
    EXPECT_FALSE(CUIFColor(150, 150, 150, 0).isLight());
    EXPECT_FALSE(CUIFColor(false).isLight());
    const std::vector<std::pair<int, std::uint32_t>> flags = {{0, 0x01}, {1, 0x21}, {2, 0x11}, {3, 0x01}, {-1, 0x01}};
    for (const auto& [mode, expected] : flags) {
        EXPECT_EQ(CUIFColor().setMode(mode).drawFlags(), expected) << mode;
    }
}

TEST(UifColor, readableTextLevelReachesTheTextContrastOnEveryColour)
{
    // Every grey, the primaries and their mixes at steps of 51, and the colours on both sides of
    // where black takes over (sRGB luminance about 0.18: grey 118 and 117).
    std::vector<std::uint32_t> colours;
    for (std::uint32_t r = 0; r <= 255; r += 51) {
        for (std::uint32_t g = 0; g <= 255; g += 51) {
            for (std::uint32_t b = 0; b <= 255; b += 51) {
                colours.push_back(r << 16 | g << 8 | b);
            }
        }
    }
    for (std::uint32_t grey = 0; grey <= 255; ++grey) {
        colours.push_back(grey << 16 | grey << 8 | grey);
    }
    for (const std::uint32_t colour : colours) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        const std::uint8_t level =
            CUIFColor::readableTextLevel(static_cast<std::uint8_t>(colour >> 16),
                                         static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour));
        ASSERT_TRUE(level == 0 || level == 255);
        const std::uint32_t text = level == 0 ? 0x000000 : 0xFFFFFF;
        const std::uint32_t other = level == 0 ? 0xFFFFFF : 0x000000;
        EXPECT_GE(gktest::ContrastRatio(text, colour), 4.5);
        EXPECT_GE(gktest::ContrastRatio(text, colour), gktest::ContrastRatio(other, colour));
    }
    EXPECT_EQ(CUIFColor::readableTextLevel(118, 118, 118), 0);
    EXPECT_EQ(CUIFColor::readableTextLevel(117, 117, 117), 255);
}

TEST(UifColor, changeLightnessKeepsAlphaAndSkipsColoursWithoutValue)
{
    CUIFColor grey(128, 128, 128, 0x80);
    grey.changeLightness(252);
    EXPECT_EQ(grey.getValue(), 0x80FFFFFFU); // clamped to full lightness
    grey.changeLightness(-1000);
    EXPECT_EQ(grey.getValue(), 0x80000000U);
    CUIFColor red(200, 0, 0, 0);
    red.changeLightness(-20);
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    red.getRgb(r, g, b);
    EXPECT_LT(r, 200); // darker, still red
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    CUIFColor hidden(100, 100, 100, 7);
    hidden.setHasValue(false);
    hidden.changeLightness(50);
    EXPECT_EQ(hidden.getValue(), 0x07646464U);
}

TEST(UifPlacement, defaultsAndTheScreensUsualPlacement)
{
    const CUIFPlacement standard;
    EXPECT_TRUE(standard.consumesSpace());
    EXPECT_EQ(standard.horizontalMode(), CUIFPlacement::kCentre);
    EXPECT_EQ(standard.verticalMode(), CUIFPlacement::kCentre);
    const CUIFPlacement usual(1, 0, 1, 0, false);
    EXPECT_FALSE(usual.consumesSpace());
}

TEST(UifPlacement, placesAnItemOnBothAxes)
{
    const GkRectangle area(0, 0, 99, 49);
    struct Case {
        int hMode;
        std::int16_t hOffset;
        int vMode;
        std::int16_t vOffset;
        GkRectangle expected;
    };
    const std::vector<Case> cases = {
        {1, 0, 1, 0, {40, 20, 59, 29}},  {2, 5, 1, 0, {75, 20, 94, 29}}, {0, 3, 0, 4, {3, 4, 22, 13}},
        {1, -2, 2, 1, {38, 39, 57, 48}}, {7, 9, -1, 9, {0, 0, 19, 9}},
    };
    for (const Case& c : cases) {
        const CUIFPlacement placement(c.hMode, c.hOffset, c.vMode, c.vOffset, false);
        EXPECT_EQ(placement.place(area, 20, 10), c.expected) << c.hMode << "," << c.vMode;
    }
    // An odd spare width: the centring division truncates, also when the item is wider.
    EXPECT_EQ(CUIFPlacement().place(GkRectangle(10, 10, 30, 20), 4, 4).left, 10 + 8);
    // (3 - 6) / 2 is -1 truncated (flooring would give -2).
    EXPECT_EQ(CUIFPlacement().place(GkRectangle(10, 10, 12, 12), 6, 6), GkRectangle(9, 9, 14, 14));
}

TEST(UifPlacement, consumingSpaceMovesTheTakenEdgeToTheItemsOwnEdge)
{
    const GkRectangle area(0, 0, 99, 49);
    struct Case {
        int hMode;
        int vMode;
        GkRectangle remaining;
    };
    // A 20 x 10 item: left 0..19 / centred 40..59 / right 80..99; top 0..9, centred 20..29, bottom 40..49.
    const std::vector<Case> cases = {
        {0, 1, {19, 0, 99, 49}},  // at the left: columns only
        {2, 0, {0, 0, 80, 49}},   // at the right: columns only
        {1, 0, {0, 9, 99, 49}},   // centred at the top: rows only
        {1, 2, {0, 0, 99, 40}},   // centred at the bottom: rows only
        {1, 1, {59, 29, 99, 49}}, // centred on both: both
        {5, 2, {0, 0, 99, 40}},   // an unknown horizontal mode: rows only
    };
    for (const Case& c : cases) {
        GkRectangle remaining = area;
        CUIFPlacement(c.hMode, 0, c.vMode, 0, true).place(area, 20, 10, &remaining);
        EXPECT_EQ(remaining, c.remaining) << c.hMode << "," << c.vMode;
    }
    GkRectangle remaining(5, 5, 6, 6);
    CUIFPlacement(0, 0, 0, 0, false).place(area, 20, 10, &remaining);
    EXPECT_EQ(remaining, area);
    // The area itself as what remains: successive items shrink it.
    GkRectangle shrinking = area;
    const CUIFPlacement leftPicture(0, 0, 1, 0, true);
    const GkRectangle first = leftPicture.place(shrinking, 20, 10, &shrinking);
    const GkRectangle second = leftPicture.place(shrinking, 20, 10, &shrinking);
    EXPECT_EQ(first.right, 19);
    EXPECT_EQ(second.left, 19);
    EXPECT_EQ(shrinking, GkRectangle(38, 0, 99, 49));
}
