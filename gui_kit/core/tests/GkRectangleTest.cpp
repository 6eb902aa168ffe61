/*
 * Checks the inclusive-edge arithmetic of GkRectangle with plain values: shrinking, width,
 * containment, overlap, intersection, union and moving. No screen or manager is needed, and no
 * test shares state with another.
 */
#include "gui_kit/core/GkRectangle.h"

#include <gtest/gtest.h>

namespace {

TEST(GkRectangle, DeflateRaisesCrossedEdges)
{
    struct Case {
        GkRectangle start;
        std::int16_t by;
        GkRectangle want;
    };
    // In the second row left becomes 5 and right 0, so right is raised to 5 and one pixel remains.
    const Case cases[] = {
        {{0, 0, 9, 9}, 2, {2, 2, 7, 7}},
        {{0, 0, 5, 5}, 5, {5, 5, 5, 5}},         // 6 pixels wide: right lands on left
        {{10, 20, 13, 40}, 3, {13, 23, 13, 37}}, // crossed only horizontally
        {{-4, -4, 4, 4}, 0, {-4, -4, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "by " << c.by);
        GkRectangle rect = c.start;
        rect.Deflate(c.by);
        EXPECT_EQ(rect, c.want);
    }
}

TEST(GkRectangle, EdgesAreInclusive)
{
    const GkRectangle rect(10, 10, 19, 19);
    EXPECT_EQ(rect.Width(), 10);
    // The width is right - left + 1, so right one below left gives 4 - 5 + 1 = 0.
    EXPECT_EQ(GkRectangle(5, 0, 4, 0).Width(), 0);
    EXPECT_TRUE(rect.Contains(19, 19));
    EXPECT_FALSE(rect.Contains(20, 15));
    EXPECT_TRUE(rect.ContainsRect({10, 10, 19, 19}));
    EXPECT_FALSE(rect.ContainsRect({10, 10, 20, 19}));

    struct Case {
        GkRectangle other;
        bool overlaps;
    };
    const Case cases[] = {
        {{19, 19, 30, 30}, true}, // shares the corner pixel
        {{20, 10, 30, 19}, false}, {{0, 0, 9, 30}, false}, {{0, 20, 30, 30}, false},
        {{12, 0, 14, 9}, false},   {{0, 0, 30, 30}, true}, // surrounds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.left << "," << c.other.top);
        EXPECT_EQ(rect.Overlap(c.other), c.overlaps);
        // Asked both ways round, since overlap must not depend on which rectangle is the receiver.
        EXPECT_EQ(c.other.Overlap(rect), c.overlaps);
    }
}

TEST(GkRectangle, IntersectionUnionAndMoves)
{
    const GkRectangle a(0, 0, 9, 9);
    const GkRectangle b(5, -3, 20, 7);
    EXPECT_EQ(a & b, GkRectangle(5, 0, 9, 7));
    GkRectangle both = a;
    both |= b;
    EXPECT_EQ(both, GkRectangle(0, -3, 20, 9));
    // Left 10 lies beyond right 9, so adjacent rectangles share no pixel.
    EXPECT_TRUE((a & GkRectangle(10, 0, 12, 9)).IsEmpty());

    GkRectangle moved = b;
    // The size stays: right is -1 + 15 = 14 and bottom 2 + 10 = 12.
    moved.MoveTo(-1, 2);
    EXPECT_EQ(moved, GkRectangle(-1, 2, 14, 12));
    moved.Inflate();
    EXPECT_EQ(moved, GkRectangle(-2, 1, 15, 13));
}

} // namespace
