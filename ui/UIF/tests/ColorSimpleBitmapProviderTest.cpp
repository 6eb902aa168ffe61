// Drawing pictures into a widget: the placement, the draw modes and tiling; the colour
// provider's rectangle; the simple provider's transparent colour.
#include "ui/UIF/looks/CUIFColorBitmapProvider.h"
#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"

#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kCsWhite = 0x00FFFFFF;

class ColorSimpleBitmapProviderTest : public uiftest::BpKitTest {
protected:
    // Draws the provider into the thing over a white ground; the screen as shown.
    gktest::Picture drawn(UIF::IUIFBitmapProvider& provider, GkThing* thing, const UIF::CUIFPlacement& placement,
                          int drawMode, const GkRectangle& area, GkRectangle* remaining = nullptr)
    {
        session().Screen().Invalidate(GkRectangle(0, 0, 479, 271));
        thing->BeginDraw();
        session().Screen().Rectangle(thing, thing->RealRect(), GkDrawColor(0, kCsWhite, GkDrawColor::kFill), 0);
        provider.draw(thing, placement, drawMode, area, remaining);
        thing->EndDraw();
        return session().Shown();
    }
};

TEST_F(ColorSimpleBitmapProviderTest, TheColourProviderTakesItsSizeFromTheFirstWidgetAndKeepsIt)
{
    const UIF::CUIFColor fill(0x00112233U);
    const UIF::CUIFColor line(0x00445566U);
    UIF::CUIFColorBitmapProvider provider(fill, line, UIF::CUIFPlacement());
    GkThing* small = addThing(GkRectangle(10, 10, 109, 49));
    const gktest::Picture shown = drawn(provider, small, UIF::CUIFPlacement(), 0, GkRectangle(0, 0, 0, 0));
    EXPECT_EQ(provider.getWidth(), 94);
    EXPECT_EQ(provider.getHeight(), 34);
    // Centred: columns 13 to 106, rows 13 to 46; the frame in the line colour, the inside filled.
    EXPECT_EQ(shown.At(13, 13), 0x00445566U);
    EXPECT_EQ(shown.At(106, 46), 0x00445566U);
    EXPECT_EQ(shown.At(14, 14), 0x00112233U);
    EXPECT_EQ(shown.At(12, 13), kCsWhite);
    EXPECT_EQ(shown.At(107, 46), kCsWhite);
    EXPECT_EQ(shown.At(106, 47), kCsWhite);

    GkThing* large = addThing(GkRectangle(200, 100, 399, 199));
    const gktest::Picture again = drawn(provider, large, UIF::CUIFPlacement(), 0, GkRectangle(0, 0, 0, 0));
    EXPECT_EQ(provider.getWidth(), 94);
    // 94 x 34 centred in 200 x 100: from (253, 133).
    EXPECT_EQ(again.At(253, 133), 0x00445566U);
    EXPECT_EQ(again.At(252, 133), kCsWhite);
}

TEST_F(ColorSimpleBitmapProviderTest, PicturesArePlacedDrawnByModeAndTiledOverTheClip)
{
    std::vector<std::uint32_t> pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00};
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 32;
    bitmap.width = 2;
    bitmap.height = 2;
    bitmap.flags = GkBitmap::kForeignPixels;
    bitmap.data = pixels.data();
    UIF::CUIFSimpleBitmapProvider provider(&bitmap);
    GkThing* thing = addThing(GkRectangle(20, 20, 26, 24));
    const GkRectangle area = thing->ClientRect();

    // Right and bottom with offsets, consuming space: the remaining area loses the picture's columns.
    const UIF::CUIFPlacement rightBottom(UIF::CUIFPlacement::kEnd, 1, UIF::CUIFPlacement::kEnd, 0, true);
    GkRectangle remaining = area;
    gktest::Picture shown = drawn(provider, thing, rightBottom, 0, area, &remaining);
    EXPECT_EQ(shown.At(24, 23), 0x00FF0000U);
    EXPECT_EQ(shown.At(25, 24), 0x00FFFF00U);
    EXPECT_EQ(shown.At(26, 24), kCsWhite);
    EXPECT_NE(remaining, area);

    // Dimmed: the screen's grey-scale effect.
    shown = drawn(provider, thing, rightBottom, 2, area);
    const std::uint32_t dimmed = shown.At(24, 23);
    EXPECT_EQ(dimmed >> 16 & 0xFF, dimmed >> 8 & 0xFF);
    EXPECT_EQ(dimmed >> 8 & 0xFF, dimmed & 0xFF);

    // Tiled from the area's corner to the clip's right and bottom edges; the placement is unused.
    shown = drawn(provider, thing, rightBottom, 3, area);
    for (int y = 20; y <= 24; ++y) {
        for (int x = 20; x <= 26; ++x) {
            EXPECT_EQ(shown.At(x, y), pixels[static_cast<std::size_t>((y - 20) % 2 * 2 + (x - 20) % 2)])
                << x << "," << y;
        }
    }
    EXPECT_EQ(shown.At(27, 20), 0U);
}

TEST(SimpleBitmapProviderTest, SixteenBitPicturesNameTheirTransparentColourByTheScreensCodes)
{
    struct Case {
        std::uint8_t bits;
        std::uint32_t transparent;
        std::uint32_t want;
    };
    const Case cases[] = {
        {16, 0xFF, 0x00FFFFFF},
        {16, 0xE0, UIF::CUIFColor(255, 0, 0, 0).getValue()},
        {16, 0x1234, 0x1234},
        {32, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparent);
        GkBitmap bitmap;
        bitmap.bitsPerPixel = c.bits;
        bitmap.transparent = c.transparent;
        UIF::CUIFSimpleBitmapProvider provider(&bitmap);
        EXPECT_EQ(provider.getBitmap(), &bitmap);
        EXPECT_EQ(bitmap.transparent, c.want);
    }
}

} // namespace
