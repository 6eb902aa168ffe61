#include "gui_kit/screen/tests/GkScreenTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using gkscreentest::ScreenTest;
using Rows = std::vector<std::string>;

constexpr std::uint32_t kLine = 0x00FF0000;
constexpr std::uint32_t kFill = 0x000000FF;
const std::map<std::uint32_t, char> kLegend = {{0, '.'}, {kLine, '#'}, {kFill, 'o'}};

TEST_F(ScreenTest, StraightWideLinesGrowDownOrRightOfTheLine)
{
    Paint([&] {
        screen.Line(&thing, 5, 5, 1, 5, GkDrawColor(kLine, kFill, 0), 3);
        screen.Line(&thing, 12, 5, 12, 1, GkDrawColor(kLine, kFill, 0), 2);
    });
    EXPECT_EQ(Picture(GkRectangle(0, 0, 14, 8), kLegend),
              (Rows{"...............", "............##.", "............##.", "............##.", "............##.",
                    ".#####......##.", ".#####.........", ".#####.........", "..............."}));
}

TEST_F(ScreenTest, SlantedLinesStepFromBothEndsAndMixTheirColour)
{
    Fill(0x00FFFFFF);
    Paint([&] {
        screen.Line(&thing, 4, 2, 0, 0, GkDrawColor(kLine, 0, 0), 1);
        screen.Line(&thing, 10, 0, 12, 4, GkDrawColor(kLine, 0, 0), 1);
        // Red at transparency 128 over white.
        screen.Line(&thing, 20, 0, 22, 1, GkDrawColor(0x80FF0000, 0, 0), 1);
    });
    const std::map<std::uint32_t, char> legend = {{0x00FFFFFF, '.'}, {kLine, '#'}};
    EXPECT_EQ(Picture(GkRectangle(0, 0, 13, 4), legend),
              (Rows{"#.........#...", ".###.......#..", "....#......#..", "...........#..", "............#."}));
    EXPECT_EQ(Pixel(20, 0), 0x00FF8080U);
}

TEST_F(ScreenTest, RectanglesFrameTheSidesInTheViewAndFillWhatIsInside)
{
    const GkRectangle rect(2, 2, 9, 7);
    const GkDrawColor colour(kLine, kFill, GkDrawColor::kFill);
    Paint([&] { screen.Rectangle(&thing, rect, colour, 2); });
    EXPECT_EQ(Picture(GkRectangle(1, 1, 10, 8), kLegend),
              (Rows{"..........", ".########.", ".########.", ".##oooo##.", ".##oooo##.", ".########.", ".########.",
                    ".........."}));

    // Cut by the thing's clip on the right: the right side lies outside the view.
    Fill(0);
    GkThing left(GkRectangle(0, 0, 5, 29), 2, GkThing::kFrameNone);
    left.AddStatus(GkThing::kVisible);
    Paint([&] {
        screen.Rectangle(&left, rect, colour, 1);
        screen.Rectangle(&thing, GkRectangle(12, 2, 15, 5), GkDrawColor(kLine, kFill, 0), 1);
    });
    EXPECT_EQ(Picture(GkRectangle(1, 1, 16, 8), kLegend),
              (Rows{"................", ".####......####.", ".#ooo......#..#.", ".#ooo......#..#.", ".#ooo......####.",
                    ".#ooo...........", ".####...........", "................"}));
}

TEST_F(ScreenTest, PolygonsAreClosedAndOutlinedOnlyWhenTheOutlineDiffers)
{
    const GkPosition open[] = {{2, 2}, {10, 2}, {2, 10}};
    Paint([&] { screen.Polygon(&thing, open, 3, GkDrawColor(kLine, kFill, GkDrawColor::kFill), 1); });
    EXPECT_EQ(Picture(GkRectangle(1, 1, 11, 11), kLegend),
              (Rows{"...........", ".#########.", ".#oooooo#..", ".#ooooo#...", ".#oooo#....", ".#ooo#.....",
                    ".#oo#......", ".#o#.......", ".##........", ".#.........", "..........."}));

    // The fill covers the left and top edges only: a square from (2, 2) to (8, 8) fills 6 x 6.
    Fill(0);
    const GkPosition square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}};
    Paint([&] { screen.Polygon(&thing, square, 5, GkDrawColor(kFill, kFill, GkDrawColor::kFill), 1); });
    EXPECT_EQ(Picture(GkRectangle(1, 1, 9, 9), kLegend),
              (Rows{".........", ".oooooo..", ".oooooo..", ".oooooo..", ".oooooo..", ".oooooo..", ".oooooo..",
                    ".........", "........."}));

    // With a transparent colour an outline over the fill would show as a second mix.
    const std::uint32_t halfRed = 0x80FF0000;
    for (const auto& [line, width, outlined] : {std::tuple{halfRed, 1, false}, {kLine, 0, false}, {kLine, 1, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << line << " width " << width);
        Fill(0);
        Paint([&, line = line, width = width] {
            screen.Polygon(&thing, open, 3, GkDrawColor(line, halfRed, GkDrawColor::kFill), width);
        });
        EXPECT_EQ(Pixel(4, 4), 0x007F0000U);
        EXPECT_EQ(Pixel(2, 5), outlined ? kLine : 0x007F0000U);
        EXPECT_EQ(Pixel(6, 6), outlined ? kLine : 0U);
    }
}

// Whether the picture around (cx, cy) looks the same in all eight mirror images.
void ExpectEightfoldSymmetry(const std::function<std::uint32_t(int, int)>& pixel, int cx, int cy, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const std::uint32_t p = pixel(cx + dx, cy + dy);
            ASSERT_EQ(p, pixel(cx - dx, cy + dy)) << dx << "," << dy;
            ASSERT_EQ(p, pixel(cx + dx, cy - dy)) << dx << "," << dy;
            ASSERT_EQ(p, pixel(cx + dy, cy + dx)) << dx << "," << dy;
        }
    }
}

TEST_F(ScreenTest, CirclesAreRingsOrDiscsByTheirColourSet)
{
    const auto pixel = [this](int x, int y) { return Pixel(x, y); };
    struct Case {
        const char* what;
        GkDrawColor colour;
        std::int16_t width;
        std::uint32_t centre;
        std::uint32_t edge;   // (15, 10), on the circle
        std::uint32_t inside; // (15, 12)
        std::uint32_t corner; // (10, 10), outside
    };
    const Case cases[] = {
        {"ring", GkDrawColor(kLine, kFill, 0), 1, 0, kLine, 0, 0},
        {"ring of width 3", GkDrawColor(kLine, kFill, 0), 3, 0, kLine, kLine, 0},
        {"disc", GkDrawColor(kLine, kFill, GkDrawColor::kFill), 0, kFill, kFill, kFill, 0},
        {"disc of one colour", GkDrawColor(kFill, kFill, GkDrawColor::kFill), 2, kFill, kFill, kFill, 0},
        {"framed disc", GkDrawColor(kLine, kFill, GkDrawColor::kFill), 2, kFill, kLine, kFill, 0},
        {"frame as wide as the radius", GkDrawColor(kLine, kFill, GkDrawColor::kFill), 5, kLine, kLine, kLine, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(0);
        Paint([&] { screen.Circle(&thing, 15, 15, 5, c.colour, c.width); });
        EXPECT_EQ(Pixel(15, 15), c.centre);
        EXPECT_EQ(Pixel(15, 10), c.edge);
        EXPECT_EQ(Pixel(15, 12), c.inside);
        EXPECT_EQ(Pixel(10, 10), c.corner);
        EXPECT_EQ(Pixel(15, 9), 0U);
        EXPECT_EQ(Pixel(21, 15), 0U);
        ExpectEightfoldSymmetry(pixel, 15, 15, 7);
        const auto whole = Picture(kWhole, kLegend);

        // Cut by the thing's clip, the same circle keeps its pixels inside the clip.
        Fill(0);
        GkThing left(GkRectangle(0, 0, 14, 29), 2, GkThing::kFrameNone);
        left.AddStatus(GkThing::kVisible);
        Paint([&] { screen.Circle(&left, 15, 15, 5, c.colour, c.width); });
        const auto cut = Picture(kWhole, kLegend);
        for (int y = 0; y < kHeight; ++y) {
            EXPECT_EQ(cut[y].substr(0, 15), whole[y].substr(0, 15)) << "row " << y;
            EXPECT_EQ(cut[y].substr(15), std::string(kWidth - 15, '.')) << "row " << y;
        }
    }
    Fill(0);
    Paint([&] { screen.Circle(&thing, 15, 15, 0, GkDrawColor(kLine, kFill, GkDrawColor::kFill), 1); });
    EXPECT_EQ(Pixel(15, 15), 0U);
}

TEST_F(ScreenTest, EllipsesAreDrawnEvenOutsideAPassAndClippedToTheThing)
{
    const GkRectangle bounds(5, 5, 25, 15);
    const auto pixel = [this](int x, int y) { return Pixel(x, y); };
    screen.Ellipse(&thing, bounds, GkDrawColor(kLine, kFill, GkDrawColor::kFill), 1);
    for (const auto& [x, y] : {std::pair{15, 5}, {15, 15}, {5, 10}, {25, 10}}) {
        EXPECT_EQ(Pixel(x, y), kLine) << x << "," << y;
    }
    EXPECT_EQ(Pixel(15, 10), kFill);
    EXPECT_EQ(Pixel(6, 6), 0U);
    EXPECT_EQ(Pixel(4, 10), 0U);
    EXPECT_EQ(Pixel(26, 10), 0U);
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -11; dx <= 11; ++dx) {
            ASSERT_EQ(pixel(15 + dx, 10 + dy), pixel(15 - dx, 10 + dy)) << dx << "," << dy;
            ASSERT_EQ(pixel(15 + dx, 10 + dy), pixel(15 + dx, 10 - dy)) << dx << "," << dy;
        }
    }
    const auto whole = Picture(kWhole, kLegend);

    Fill(0);
    GkThing left(GkRectangle(0, 0, 14, 29), 2, GkThing::kFrameNone);
    screen.Ellipse(&left, bounds, GkDrawColor(kLine, kFill, GkDrawColor::kFill), 1);
    const auto cut = Picture(kWhole, kLegend);
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(cut[y].substr(0, 15), whole[y].substr(0, 15)) << "row " << y;
        EXPECT_EQ(cut[y].substr(15), std::string(kWidth - 15, '.')) << "row " << y;
    }

    // Semi-axes of 1 draw nothing.
    Fill(0);
    screen.Ellipse(&thing, GkRectangle(5, 5, 25, 8), GkDrawColor(kLine, kFill, GkDrawColor::kFill), 1);
    EXPECT_EQ(Picture(kWhole, kLegend), Picture(kWhole, {{0, '.'}}));
}

TEST(GkScreenEllipse, TallFilledEllipsesAndWideRingsFillInsideTheirRings)
{
    L32Screen screen(GkRectangle(0, 0, 63, 159));
    GkThing thing(GkRectangle(0, 0, 63, 159), 1, GkThing::kFrameNone);
    // 150 rows: the span list is taken for the call.
    screen.Ellipse(&thing, GkRectangle(2, 2, 61, 151), GkDrawColor(kLine, kFill, GkDrawColor::kFill), 3);
    EXPECT_EQ(screen.ReadPixel(31, 76), kFill);
    EXPECT_EQ(screen.ReadPixel(31, 2), kLine);
    EXPECT_EQ(screen.ReadPixel(31, 4), kLine);
    EXPECT_EQ(screen.ReadPixel(31, 6), kFill);
    EXPECT_EQ(screen.ReadPixel(31, 152), 0U);
    // A width that wears a semi-axis down to 0 ends the ellipse without its fill.
    screen.Ellipse(&thing, GkRectangle(2, 2, 8, 30), GkDrawColor(kFill, kLine, GkDrawColor::kFill), 4);
    EXPECT_EQ(screen.ReadPixel(5, 16), 0U);
}

TEST_F(ScreenTest, PatternLinesDrawThePatternBitsFromBothEnds)
{
    // The view is the box of the end points: the runs across a straight line are cut to it.
    Paint([&] {
        screen.PatternLine(&thing, 0, 0, 9, 0, kLine, 1, 0xAAAAAAAA);
        screen.PatternLine(&thing, 0, 3, 9, 3, kLine, 3, 0xC0000000);
        screen.PatternLine(&thing, 12, 0, 12, 5, kLine, 1, 0x80000000);
    });
    EXPECT_EQ(Picture(GkRectangle(0, 0, 12, 5), kLegend), (Rows{"#.#.##.#.#..#", ".............", ".............",
                                                                "##......##...", ".............", "............#"}));
}

} // namespace
