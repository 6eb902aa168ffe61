// The transform between design units and pixels: both directions with integer truncation, the
// plain fit with and without the aspect kept, the turned fit (its way there and back) and the
// tilted thumbnail plane.
#include "ui/UICEby/CViewTransform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using UICEby::CViewTransform;

struct Pixel {
    std::int32_t x;
    std::int32_t y;
};

Pixel toScreen(const CViewTransform& t, std::int32_t x, std::int32_t y)
{
    Pixel p{};
    t.designToScreen(x, y, p.x, p.y);
    return p;
}

Pixel toDesign(const CViewTransform& t, std::int32_t x, std::int32_t y)
{
    Pixel p{};
    t.screenToDesign(x, y, p.x, p.y);
    return p;
}

TEST(EbyViewTransform, ConversionsTruncateTowardZeroAndFlipTheYAxis)
{
    CViewTransform t;
    t.screenUnitsX = t.screenUnitsY = 2;
    t.designUnitsX = t.designUnitsY = 3;
    t.screenCenterX = 100;
    t.screenCenterY = 50;
    t.designCenterX = 1000;
    t.designCenterY = 500;
    struct Case {
        std::int32_t xd, yd, xs, ys;
    };
    // (1004 - 1000) * 2 / 3 = 2 (not 3); (500 - 504) * 2 / 3 = -2 (toward zero, not -3).
    const Case cases[] = {{1000, 500, 100, 50}, {1004, 504, 102, 48}, {996, 496, 98, 52}, {1300, 200, 300, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xd) + "," + std::to_string(c.yd));
        const Pixel p = toScreen(t, c.xd, c.yd);
        EXPECT_EQ(p.x, c.xs);
        EXPECT_EQ(p.y, c.ys);
    }
    // Back: (103 - 100) * 3 / 2 = 4; (50 - 53) * 3 / 2 = -4.
    const Pixel d = toDesign(t, 103, 53);
    EXPECT_EQ(d.x, 1004);
    EXPECT_EQ(d.y, 496);
}

TEST(EbyViewTransform, FitTakesTheTighterAxisOnlyWhenTheAspectIsKept)
{
    struct Case {
        const char* name;
        std::int32_t left, top, right, bottom; // design
        bool keepAspect;
        std::int32_t sux, dux, suy, duy;
    };
    // Screen 0..479 x 0..271 (480 x 272).
    const Case cases[] = {
        // 1001 x 1001 into 480 x 272: the height limits (1001/272 > 1001/480).
        {"square", 0, 1000, 1000, 0, true, 272, 1001, 272, 1001},
        // 4001 x 101: the width limits.
        {"wide", 0, 100, 4000, 0, true, 480, 4001, 480, 4001},
        {"stretched", 0, 1000, 1000, 0, false, 480, 1001, 272, 1001},
        // A reversed rectangle counts as one unit, not as a negative size.
        {"reversed", 10, 0, 0, 10, false, 480, 1, 272, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewTransform t;
        t.fit(c.left, c.top, c.right, c.bottom, 0, 0, 479, 271, c.keepAspect);
        EXPECT_EQ(t.screenUnitsX, c.sux);
        EXPECT_EQ(t.designUnitsX, c.dux);
        EXPECT_EQ(t.screenUnitsY, c.suy);
        EXPECT_EQ(t.designUnitsY, c.duy);
        EXPECT_EQ(t.screenCenterX, 239);
        EXPECT_EQ(t.screenCenterY, 135);
        EXPECT_EQ(t.designCenterX, (c.left + c.right) / 2);
        EXPECT_EQ(t.designCenterY, (c.top + c.bottom) / 2);
        EXPECT_EQ(t.designToScreenHook, nullptr);
    }
}

TEST(EbyViewTransform, TheTurnedFitShowsTheTopEdgeOnTheLeftAndFindsItsWayBack)
{
    // A hoop 1000 wide and 2000 high turned into a wide screen: its height runs across.
    CViewTransform t;
    t.fitRotated(0, 2000, 1000, 0, 0, 0, 479, 271, true);
    EXPECT_EQ(t.extentTop, 2000);
    EXPECT_EQ(t.extentRight, 1000);
    const Pixel topLeft = toScreen(t, 0, 2000);
    const Pixel bottomLeft = toScreen(t, 0, 0);
    const Pixel topRight = toScreen(t, 1000, 2000);
    EXPECT_LT(topLeft.x, bottomLeft.x) << "the design's top edge lies left";
    EXPECT_EQ(topLeft.y, bottomLeft.y) << "the design's left edge runs across";
    EXPECT_NE(topRight.y, topLeft.y);
    EXPECT_GE(topLeft.x, 0);
    EXPECT_LE(bottomLeft.x, 479);
    for (const Pixel& point : {Pixel{100, 700}, Pixel{900, 1500}, Pixel{500, 1000}}) {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        const Pixel screen = toScreen(t, point.x, point.y);
        const Pixel back = toDesign(t, screen.x, screen.y);
        EXPECT_NEAR(back.x, point.x, t.designUnitsX / t.screenUnitsX + 1);
        EXPECT_NEAR(back.y, point.y, t.designUnitsX / t.screenUnitsX + 1);
    }
}

TEST(EbyViewTransform, TheTiltedPlaneWidensTheBottomEdgeToOneAndAHalfTimesTheTop)
{
    CViewTransform t;
    t.fitPerspective(0, 1000, 1000, 0, 0, 0, 101, 101);
    EXPECT_EQ(t.screenToDesignHook, nullptr);
    // The screen shrunk by a pixel on each side: 100 x 100 pixels for 1001 x 1001 units.
    EXPECT_EQ(t.screenUnitsX, 100);
    EXPECT_EQ(t.designUnitsX, 1001);
    const Pixel bottomLeft = toScreen(t, 0, 0);
    const Pixel bottomRight = toScreen(t, 1000, 0);
    const Pixel topLeft = toScreen(t, 0, 1000);
    const Pixel topRight = toScreen(t, 1000, 1000);
    const Pixel middle = toScreen(t, 500, 500);
    EXPECT_EQ(bottomRight.x - bottomLeft.x, 148) << "150 % of the top width";
    EXPECT_EQ(topRight.x - topLeft.x, 98);
    EXPECT_EQ(topLeft.y, 1);
    EXPECT_EQ(bottomLeft.y, 99);
    // The upper half is compressed: the middle row lies above the middle of the picture.
    EXPECT_LT(middle.y, (topLeft.y + bottomLeft.y) / 2);
    // A copy keeps the hook and compares equal; another fit does not.
    CViewTransform copy = t;
    EXPECT_EQ(copy, t);
    EXPECT_EQ(toScreen(copy, 1000, 0).x, bottomRight.x);
    copy.fitPerspective(0, 1000, 1000, 0, 0, 0, 102, 101);
    EXPECT_FALSE(copy == t);
}

} // namespace
