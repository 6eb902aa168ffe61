// The frame a window draws for each style, with and without its body.
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The windows here are locals that are never added to the manager. Each test calls DrawFrame
// directly and reads the lines and rectangles that the screen recorded.
class GkWindowFrame : public gktest::KitTest {};

TEST_F(GkWindowFrame, EachStyleDrawsItsLinesAndBody)
{
    struct Case {
        std::uint16_t style;
        std::size_t lines;
        std::int16_t bodyOutline; // the outline width of the filled body
        std::uint32_t bodyLine;
    };
    // The thin style has no lines of its own: its frame is the one-pixel black outline of the
    // filled body, so DrawFrame(false) draws nothing at all for it.
    const Case cases[] = {
        {GkThing::kFrameNone, 0, 0, 0xC0C0C0},   {GkThing::kFrameThin, 0, 1, 0x000000},
        {GkThing::kFrameRaised, 6, 0, 0xC0C0C0}, {GkThing::kFrameRecessed, 8, 0, 0xC0C0C0},
        {GkThing::kFrameThick, 10, 5, 0xC0C0C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        GkWindow window(GkRectangle(0, 0, 99, 49), c.style);
        window.SetColor(0, 0x123456);
        screen.lines.clear();
        screen.rectangles.clear();
        window.DrawFrame(false);
        EXPECT_EQ(screen.lines.size(), c.lines);
        EXPECT_TRUE(screen.rectangles.empty()); // the body is left to the children

        // Only the lines need clearing again, since the rectangles were just found empty; the
        // single rectangle expected below therefore comes from the second call.
        screen.lines.clear();
        window.DrawFrame(true);
        EXPECT_EQ(screen.lines.size(), c.lines);
        ASSERT_EQ(screen.rectangles.size(), 1U);
        EXPECT_EQ(screen.rectangles[0].rect, GkRectangle(0, 0, 99, 49));
        EXPECT_EQ(screen.rectangles[0].width, c.bodyOutline);
        EXPECT_EQ(screen.rectangles[0].colour.line, c.bodyLine);
        EXPECT_EQ(screen.rectangles[0].colour.fill, 0x123456U);
        EXPECT_NE(screen.rectangles[0].colour.flags & GkDrawColor::kFill, 0);
    }
}

TEST_F(GkWindowFrame, TheThickFramesInnerBevelFollowsTheClientArea)
{
    GkWindow window(GkRectangle(10, 20, 109, 69), GkThing::kFrameThick);
    ASSERT_EQ(window.ClientRect(), GkRectangle(15, 25, 104, 64));
    window.DrawFrame(false);
    ASSERT_EQ(screen.lines.size(), 10U);
    // Each entry holds a line's two end points. With the client at 15, 25, 104, 64, the dark lines
    // run one pixel outside it (14 and 24), the white ones two pixels outside (106 and 66).
    const GkRectangle bevel[] = {
        {106, 24, 106, 66}, // white, right
        {14, 66, 106, 66},  // white, bottom
        {14, 24, 104, 24},  // dark grey, above the client
        {14, 25, 14, 65},   // dark grey, left of the client
    };
    const std::uint32_t colours[] = {0xFFFFFF, 0xFFFFFF, 0x808080, 0x808080};
    // Drawing order matters: the inner bevel is the last four of the ten lines, at indices 6 to 9.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.lines[6 + i].ends, bevel[i]) << i;
        EXPECT_EQ(screen.lines[6 + i].colour, colours[i]) << i;
    }
}

TEST_F(GkWindowFrame, ANewWindowIsAnInvisibleWhiteFrontLayerWindow)
{
    GkWindow plain(GkThing::kFrameRaised);
    EXPECT_EQ(plain.RealRect(), GkRectangle(0, 0, 20, 20));
    EXPECT_EQ(plain.ClientRect(), GkRectangle(2, 2, 18, 18));
    EXPECT_EQ(plain.Type(), GkWindow::kWindowThing);
    EXPECT_EQ(plain.GetColor(0), 0xFFFFFFU);
    // The whole status word is compared, so one extra flag, such as kSizable, would fail here.
    EXPECT_EQ(plain.Status(), GkThing::kAcceptsPointer | GkThing::kSelectable | 0x8400);

    GkWindow thick(GkThing::kFrameThick);
    EXPECT_TRUE(thick.HasStatus(GkThing::kMovable));
    EXPECT_TRUE(thick.HasStatus(GkThing::kSizable));
}

} // namespace
