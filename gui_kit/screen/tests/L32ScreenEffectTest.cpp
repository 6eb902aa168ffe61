#include "gui_kit/screen/tests/GkScreenTestKit.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using gkscreentest::ScreenTest;
using gkscreentest::kBlue;
using gkscreentest::kRed;
using gkscreentest::kWhite;
using Rows = std::vector<std::string>;

constexpr std::uint32_t kGrey = L32Screen::kEffectGreyColour;

// One channel of a colour with transparency `level` over an old channel, as plain arithmetic.
std::uint32_t Over(std::uint32_t old, std::uint32_t colour, std::uint32_t level)
{
    return old * level / 255 + colour * (255 - level) / 255;
}

TEST_F(ScreenTest, RectangleEffectsGreyTheFillOrPaintOnlyTheSides)
{
    const GkRectangle rect(2, 2, 9, 7);
    const std::uint32_t greyOverWhite = Over(0xFF, 0xD9, 0x7D) * 0x010101;

    Fill(kWhite);
    Paint([&] { screen.Rectangle(&thing, rect, GkDrawColor(kRed, kBlue, 0x21), 1); });
    EXPECT_EQ(Pixel(2, 2), kRed);
    EXPECT_EQ(Pixel(9, 7), kRed);
    EXPECT_EQ(Pixel(4, 4), greyOverWhite);
    EXPECT_EQ(Pixel(1, 1), kWhite);

    // A one-pixel frame shows its left and right sides in the grey, stored as it is; no fill.
    Fill(kWhite);
    Paint([&] { screen.Rectangle(&thing, rect, GkDrawColor(kRed, kBlue, 0x11), 1); });
    EXPECT_EQ(Picture(GkRectangle(1, 1, 10, 8), {{kWhite, '.'}, {kGrey & 0x00FFFFFF, 'g'}}),
              (Rows{"..........", "..........", ".g......g.", ".g......g.", ".g......g.", ".g......g.", "..........",
                    ".........."}));
    EXPECT_EQ(Pixel(2, 3), kGrey);

    // The bars of a wide frame pass through the rectangle again and end the effect.
    Fill(kWhite);
    Paint([&] { screen.Rectangle(&thing, rect, GkDrawColor(kRed, kBlue, 0x11), 2); });
    EXPECT_EQ(Pixel(2, 2), kRed);
    EXPECT_EQ(Pixel(9, 4), kRed);
    EXPECT_EQ(Pixel(5, 4), kBlue);

    // No effect outlives its call.
    Paint([&] { screen.Rectangle(&thing, rect, GkDrawColor(kBlue, kBlue, 0x01), 0); });
    EXPECT_EQ(Pixel(2, 2), kBlue);
}

TEST_F(ScreenTest, BitmapEffectsCastShadowsOfTheDrawnPixelsOnly)
{
    const std::uint32_t clear = GkBitmap::kScreenTransparent;
    std::uint32_t pixels[] = {kRed, kRed, clear, kRed, kRed, clear};
    GkBitmap bitmap;
    bitmap.flags = GkBitmap::kTransparent;
    bitmap.bitsPerPixel = 32;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.transparent = clear;
    bitmap.data = pixels;
    const std::map<std::uint32_t, char> legend = {{kWhite, '.'}, {kRed, '#'}, {kGrey & 0x00FFFFFF, 'g'}};

    Fill(kWhite);
    screen.BitmapWithEffect(&thing, GkPosition(5, 5), &bitmap, 1, true);
    EXPECT_EQ(Picture(GkRectangle(4, 4, 9, 9), legend),
              (Rows{"......", ".##...", ".##g..", "..ggg.", "...gg.", "......"}));

    // Highlight and long shadow: copies up and to the left, a grey trail down to the right.
    Fill(kWhite);
    screen.BitmapWithEffect(&thing, GkPosition(10, 10), &bitmap, 2, true);
    for (const auto& [x, y, colour] : {std::tuple{9, 9, kRed},
                                       {9, 10, kRed},
                                       {10, 10, kRed},
                                       {11, 11, kRed},
                                       {12, 12, kGrey},
                                       {13, 12, kGrey},
                                       {14, 16, kGrey},
                                       {14, 17, 0U}}) {
        EXPECT_EQ(Pixel(x, y), colour == 0U ? kWhite : colour) << x << "," << y;
    }

    // Grey-scale: (255 / 3) * 100 / 255 + 140 in every channel.
    Fill(kWhite);
    screen.BitmapWithEffect(&thing, GkPosition(5, 5), &bitmap, 3, true);
    EXPECT_EQ(Pixel(5, 5), 0x00ADADADU);
    EXPECT_EQ(Pixel(7, 5), kWhite);
    // The effect ends with the call.
    screen.Bitmap(&thing, GkPosition(20, 5), &bitmap, true);
    EXPECT_EQ(Pixel(20, 5), kRed);
}

TEST_F(ScreenTest, OpacityZeroSkipsFullCopiesAndBetweenMixes)
{
    std::uint32_t pixels[] = {0x00FF0000, 0xFF00FF00, 0x800000FF};
    GkBitmap bitmap;
    bitmap.flags = GkBitmap::kAlpha;
    bitmap.bitsPerPixel = 32;
    bitmap.width = 3;
    bitmap.height = 1;
    bitmap.data = pixels;
    Fill(kWhite);
    screen.Bitmap(&thing, GkPosition(1, 1), &bitmap, true);
    EXPECT_EQ(Pixel(1, 1), kWhite);
    EXPECT_EQ(Pixel(2, 1) & 0x00FFFFFF, 0x0000FF00U);
    // Opacity 128 leaves the old pixel a weight of 127.
    const std::uint32_t mixed = (Over(0xFF, 0, 127) << 16) | (Over(0xFF, 0, 127) << 8) | Over(0xFF, 0xFF, 127);
    EXPECT_EQ(Pixel(3, 1), mixed);

    // Silhouettes of an alpha bitmap grey every pixel with some opacity.
    Fill(kWhite);
    screen.BitmapWithEffect(&thing, GkPosition(1, 1), &bitmap, 1, true);
    EXPECT_EQ(Pixel(2, 2), kWhite);
    EXPECT_EQ(Pixel(3, 2), kGrey);
}

TEST(L32ScreenFrameBuffer, RoundsTheWidthAndShowsOnlyFinishedPasses)
{
    L32Screen screen(GkRectangle(0, 0, 476, 9));
    EXPECT_EQ(screen.Width(), 480);
    EXPECT_EQ(screen.Stride(), 480);
    EXPECT_EQ(screen.Height(), 10);
    EXPECT_EQ(screen.InvalidCount(), 0);
    GkThing thing(GkRectangle(0, 0, 479, 9), 1, GkThing::kFrameNone);
    thing.AddStatus(GkThing::kVisible);
    screen.Invalidate(GkRectangle(0, 0, 600, 20));
    screen.BeginDraw(&thing);
    screen.Rectangle(&thing, GkRectangle(0, 0, 479, 9), GkDrawColor(kRed, kRed, GkDrawColor::kFill), 0);
    EXPECT_EQ(screen.DisplayPixels()[9 * 480 + 479], 0U);
    screen.EndDraw();
    EXPECT_EQ(screen.DisplayPixels()[9 * 480 + 479], kRed);
    EXPECT_EQ(screen.DisplayPixels()[0], kRed);

    // A new display level invalidates the whole screen; the same one nothing.
    screen.SetDisplayLevel(100);
    EXPECT_EQ(screen.InvalidCount(), 0);
    screen.SetDisplayLevel(80);
    EXPECT_EQ(screen.InvalidCount(), 1);
    EXPECT_EQ(screen.InvalidRect(), GkRectangle(0, 0, 479, 9));
}

TEST_F(ScreenTest, PaletteTableColoursEightBitBitmapsAndStaysInItsBounds)
{
    std::uint8_t index = 5;
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 8;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.transparent = 0xFFFFFFFF;
    bitmap.data = &index;
    const auto drawn = [&] {
        screen.Bitmap(&thing, GkPosition(0, 0), &bitmap, true);
        return Pixel(0, 0);
    };
    // Index 5: red level 0, green level 1, blue level 1.
    EXPECT_EQ(drawn(), 0x00002244U);
    const std::uint8_t rgb[] = {1, 2, 3};
    screen.SetPalette(5, 1, rgb);
    EXPECT_EQ(drawn(), 0x00010203U);
    screen.ResetPalette();
    EXPECT_EQ(drawn(), 0x00002244U);

    std::uint8_t many[30] = {};
    screen.SetPalette(250, 10, many);
    EXPECT_EQ(screen.DisplayLevel(), 100);
    std::uint32_t count = 0;
    EXPECT_EQ(screen.GetPalette(count), nullptr);
    EXPECT_EQ(count, 65535U);
}

TEST_F(ScreenTest, XorLinesInvertEverySecondPixel)
{
    screen.HorizontalLineXOR(0, 5, 0);
    screen.VerticalLineXOR(1, 4, 10);
    EXPECT_EQ(Picture(GkRectangle(0, 0, 10, 4), {{0, '.'}, {kWhite, '#'}}),
              (Rows{"#.#.#......", "..........#", "...........", "..........#", "..........."}));
}

} // namespace
