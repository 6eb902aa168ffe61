#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/tests/GkScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using gkscreentest::ScreenTest;
using gkscreentest::kBlue;
using gkscreentest::kRed;
using gkscreentest::kWhite;

TEST_F(ScreenTest, OnlyTheOutermostEndOfNestedPassesShowsTheInvalidBoxOnce)
{
    screen.Invalidate(GkRectangle(2, 2, 5, 5));
    screen.Invalidate(GkRectangle(8, 3, 9, 4));
    screen.BeginDraw(&thing);
    screen.BeginDraw(&thing);
    screen.Rectangle(&thing, kWhole, GkDrawColor(kRed, kRed, GkDrawColor::kFill), 0);
    screen.EndDraw();
    // The inner end shows nothing and keeps the invalid area.
    EXPECT_EQ(Shown(3, 3), 0U);
    EXPECT_EQ(screen.InvalidCount(), 2);
    EXPECT_EQ(Pixel(3, 3), kRed);

    screen.EndDraw();
    EXPECT_EQ(screen.InvalidCount(), 0);
    EXPECT_EQ(screen.DrawNesting(), 0);
    // The box of both rectangles is drawn and shown; nothing outside it is drawn at all.
    for (const auto& [x, y, colour] : {std::tuple{2, 2, kRed}, {9, 5, kRed}, {7, 2, kRed}, {10, 3, 0U}, {2, 6, 0U}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(Shown(x, y), colour);
        EXPECT_EQ(Pixel(x, y), colour);
    }

    // Drawing without a new invalid area changes neither copy; an end without a pass is ignored,
    // so that the next pass still shows.
    Paint([&] { screen.Rectangle(&thing, kWhole, GkDrawColor(kBlue, kBlue, GkDrawColor::kFill), 0); },
          GkRectangle(0, 0, -1, -1));
    EXPECT_EQ(Pixel(3, 3), kRed);
    screen.EndDraw();
    Paint([&] { screen.Rectangle(&thing, kWhole, GkDrawColor(kBlue, kBlue, GkDrawColor::kFill), 0); },
          GkRectangle(0, 0, 0, 0));
    EXPECT_EQ(Shown(0, 0), kBlue);
    EXPECT_EQ(Shown(3, 3), kRed);
}

TEST_F(ScreenTest, OutsideAPassOnlyOnTopBitmapsReachTheSurface)
{
    std::uint32_t pixels[20 * 20];
    std::fill(std::begin(pixels), std::end(pixels), kRed);
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 32;
    bitmap.width = 20;
    bitmap.height = 20;
    bitmap.data = pixels;
    const GkDrawColor colour(kRed, kRed, GkDrawColor::kFill);
    const GkPosition triangle[] = {{1, 1}, {20, 1}, {1, 20}};

    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"Line", [&] { screen.Line(&thing, 0, 0, 30, 20, colour, 1); }},
        {"thick Line", [&] { screen.Line(&thing, 0, 5, 30, 5, colour, 3); }},
        {"Rectangle", [&] { screen.Rectangle(&thing, kWhole, colour, 1); }},
        {"Polygon", [&] { screen.Polygon(&thing, triangle, 3, colour, 1); }},
        {"Circle", [&] { screen.Circle(&thing, 10, 10, 5, colour, 1); }},
        {"PutPixel", [&] { screen.PutPixel(&thing, 3, 3, kRed); }},
        {"PatternLine", [&] { screen.PatternLine(&thing, 0, 3, 30, 3, kRed, 1, 0xFFFFFFFF); }},
        {"Bitmap", [&] { screen.Bitmap(&thing, GkPosition(0, 0), &bitmap, false); }},
        {"DrawText", [&] { screen.DrawText(&thing, GkPosition(0, 0), "Text", colour, GkBuiltInFont16(), -1); }},
    };
    // The invalid area is set, but no pass is open.
    screen.Invalidate(kWhole);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(Pixel(x, y), 0U) << x << "," << y;
            }
        }
    }

    // An on-top bitmap is clipped to the thing's clip and client rectangles only.
    GkThing framed(GkRectangle(2, 2, 11, 11), 2, GkThing::kFrameThin);
    framed.AddStatus(GkThing::kVisible);
    framed.InitClient();
    screen.Bitmap(&framed, GkPosition(0, 0), &bitmap, true);
    EXPECT_EQ(Picture(GkRectangle(1, 1, 12, 12), {{0, '.'}, {kRed, '#'}}),
              (std::vector<std::string>{"............", "............", "..########..", "..########..", "..########..",
                                        "..########..", "..########..", "..########..", "..########..", "..########..",
                                        "............", "............"}));
    // The display copy shows it only with the next pass.
    EXPECT_EQ(Shown(5, 5), 0U);
}

TEST_F(ScreenTest, ThingsThatAreAbsentHiddenOrClippedAwayDrawNothing)
{
    GkThing hidden(kWhole, 2, GkThing::kFrameNone);
    GkThing corner(GkRectangle(0, 0, 4, 4), 3, GkThing::kFrameNone);
    corner.AddStatus(GkThing::kVisible);
    const GkDrawColor colour(kRed, kRed, GkDrawColor::kFill);
    Paint([&] {
        screen.Rectangle(nullptr, kWhole, colour, 0);
        screen.Rectangle(&hidden, kWhole, colour, 0);
        screen.Circle(&hidden, 10, 10, 5, colour, 1);
        screen.DrawText(&hidden, GkPosition(8, 8), "Text", colour, GkBuiltInFont13(), -1);
        screen.Rectangle(&corner, kWhole, colour, 0);
    });
    EXPECT_EQ(Pixel(4, 4), kRed);
    EXPECT_EQ(Pixel(5, 4), 0U);
    EXPECT_EQ(Pixel(4, 5), 0U);
    EXPECT_EQ(Pixel(20, 20), 0U);
}

TEST_F(ScreenTest, ViewsNeverReachPastTheFrameBuffer)
{
    // A thing and an invalid area larger than the screen: every primitive stays on the surface
    // (the sanitizer build would stop on a write past it).
    GkThing large(GkRectangle(-50, -50, 100, 100), 2, GkThing::kFrameNone);
    large.AddStatus(GkThing::kVisible);
    const GkDrawColor colour(kRed, kBlue, GkDrawColor::kFill);
    const GkPosition polygon[] = {{-20, -20}, {70, 0}, {10, 60}};
    Paint(
        [&] {
            screen.Rectangle(&large, GkRectangle(-10, -10, 60, 60), colour, 1);
            screen.Line(&large, -30, -5, 70, 40, colour, 3);
            screen.Line(&large, -30, 35, 70, 35, colour, 4);
            screen.Polygon(&large, polygon, 3, colour, 2);
            screen.Circle(&large, 0, 0, 25, colour, 3);
            screen.Ellipse(&large, GkRectangle(-20, -20, 60, 40), colour, 2);
            screen.PatternLine(&large, -30, -30, 70, 50, kRed, 3, 0xF0F0F0F0);
            screen.DrawText(&large, GkPosition(30, -5), "Text", colour, GkBuiltInFont16(), -1);
            screen.DrawText(&large, GkPosition(-10, 20), "Text", colour, GkBuiltInFont16(), -1);
        },
        GkRectangle(-60, -60, 120, 120));
    EXPECT_EQ(Pixel(39, 29), kBlue);
    EXPECT_EQ(Shown(39, 29), kBlue);
}

TEST_F(ScreenTest, PutAndGetPixelWorkOnlyInsideTheClipArea)
{
    Paint(
        [&] {
            // Stored as given, the transparency byte unmixed.
            screen.PutPixel(&thing, 3, 4, 0x80FF0000);
            EXPECT_EQ(screen.GetPixel(&thing, 3, 4), 0x80FF0000U);
            screen.PutPixel(&thing, 20, 20, kRed);
        },
        GkRectangle(0, 0, 9, 9));
    EXPECT_EQ(Pixel(20, 20), 0U);
    // Outside a pass the answer is 0, whatever the pixel holds.
    EXPECT_EQ(screen.GetPixel(&thing, 3, 4), 0U);
}

} // namespace
