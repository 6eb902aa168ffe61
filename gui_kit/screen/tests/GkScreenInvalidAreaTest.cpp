#include "gui_kit/screen/GkScreen.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

namespace {

TEST(GkScreenInvalidArea, KeepsOneBoundingBoxAndCountsWhatWasAdded)
{
    gktest::RecordingScreen screen;
    EXPECT_FALSE(screen.InvalidOverlap(GkRectangle(0, 0, 479, 271)));

    screen.Invalidate(GkRectangle(10, 10, 20, 20));
    screen.Invalidate(GkRectangle(100, 50, 110, 60));
    EXPECT_EQ(screen.InvalidRect(), GkRectangle(10, 10, 110, 60));
    EXPECT_EQ(screen.InvalidCount(), 2);

    screen.Invalidate(GkRectangle(30, 30, 29, 40)); // inverted
    EXPECT_EQ(screen.InvalidRect(), GkRectangle(10, 10, 110, 60));
    EXPECT_EQ(screen.InvalidCount(), 2);

    // The box, not the two rectangles, is what a thing is tested against.
    EXPECT_TRUE(screen.InvalidOverlap(GkRectangle(50, 30, 60, 40)));
    EXPECT_FALSE(screen.InvalidOverlap(GkRectangle(111, 0, 200, 200)));

    // Once emptied, the next rectangle starts a new box.
    screen.Settle();
    EXPECT_FALSE(screen.InvalidOverlap(GkRectangle(50, 30, 60, 40)));
    screen.Invalidate(GkRectangle(200, 200, 210, 210));
    EXPECT_EQ(screen.InvalidRect(), GkRectangle(200, 200, 210, 210));
    EXPECT_EQ(screen.InvalidCount(), 1);
}

} // namespace
