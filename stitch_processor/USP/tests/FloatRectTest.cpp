/*
 * Checks how a rectangle grows to take in points and other rectangles, and when its sides are put
 * back in order. Setters may leave left above right or bottom above top; copying, assigning and
 * translating sort them again. Y grows upwards, so bottom is the smaller value of an ordered
 * rectangle.
 */
#include "stitch_processor/USP/elements/CFloatRect.h"

#include <gtest/gtest.h>

namespace {

using USP::CFloatPoint;
using USP::CFloatRect;

// left, right, bottom, top
void expectSides(const CFloatRect& rect, float left, float right, float bottom, float top)
{
    // Exact comparison is fine here, because the small whole numbers used have exact float values.
    EXPECT_EQ(rect.getLeft(), left);
    EXPECT_EQ(rect.getRight(), right);
    EXPECT_EQ(rect.getBottom(), bottom);
    EXPECT_EQ(rect.getTop(), top);
}

TEST(CFloatRect, BoundingBoxOfPointsStartsWithTheResetFlag)
{
    CFloatRect box;
    box.include(CFloatPoint{1.0f, 2.0f}, true);
    expectSides(box, 1.0f, 1.0f, 2.0f, 2.0f);
    box.include(CFloatPoint{-3.0f, 5.0f}, false);
    box.include(CFloatPoint{4.0f, -1.0f}, false);
    expectSides(box, -3.0f, 4.0f, -1.0f, 5.0f);
    EXPECT_EQ(box.getWidth(), 7.0f);
    EXPECT_EQ(box.getHeight(), 6.0f);

    // Without the flag a cleared rectangle keeps the origin inside.
    CFloatRect fromOrigin;
    fromOrigin.include(CFloatPoint{2.0f, 3.0f}, false);
    expectSides(fromOrigin, 0.0f, 2.0f, 0.0f, 3.0f);
}

TEST(CFloatRect, IncludingARectangleCoversItsCorners)
{
    CFloatRect box;
    box.include(CFloatPoint{0.0f, 0.0f}, true);
    // The arguments are top, left, right, bottom. The bottom of 3 lies above the box's 0, so that
    // side stays.
    box.include(CFloatRect(4.0f, -2.0f, 1.0f, 3.0f));
    expectSides(box, -2.0f, 1.0f, 0.0f, 4.0f);
}

TEST(CFloatRect, CopiesAndTranslateNormaliseWhileSettersAndIncludeDoNot)
{
    CFloatRect inverted;
    inverted.setLeft(5.0f);
    inverted.setRight(1.0f);
    inverted.setBottom(3.0f);
    inverted.setTop(-2.0f);
    EXPECT_EQ(inverted.getWidth(), -4.0f);

    CFloatRect copy(inverted);
    expectSides(copy, 1.0f, 5.0f, -2.0f, 3.0f);
    CFloatRect assigned;
    assigned = inverted;
    expectSides(assigned, 1.0f, 5.0f, -2.0f, 3.0f);

    CFloatRect moved(3.0f, 0.0f, 2.0f, 0.0f);
    moved.translate(CFloatPoint{1.0f, -1.0f});
    expectSides(moved, 1.0f, 3.0f, -1.0f, 2.0f);
    // Even a move by zero sorts the sides: 5 and 1 become left 1 and right 5.
    inverted.translate(CFloatPoint{0.0f, 0.0f});
    expectSides(inverted, 1.0f, 5.0f, -2.0f, 3.0f);

    moved.clear();
    expectSides(moved, 0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace
