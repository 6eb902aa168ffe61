// The stitch-to-pixel mapping: a new mapping, the two fits and the point transform with zoom and
// rotation, on boxes whose numbers show truncation and the inclusive extents.
#include "ui/UICSew/CUICSewStitchMapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using UICSew::CUICSewStitchMapping;

std::pair<std::int32_t, std::int32_t> sewMapped(const CUICSewStitchMapping& mapping, std::int32_t x, std::int32_t y)
{
    mapping.transform(x, y);
    return {x, y};
}

TEST(SewStitchMapping, aNewMappingIsTheIdentityAndExtentsStayPositive)
{
    CUICSewStitchMapping mapping;
    EXPECT_EQ(sewMapped(mapping, 123, -45), std::make_pair(123, -45));
    EXPECT_FALSE(mapping.isRotated());
    EXPECT_EQ(mapping.getZoom(), 1.0F);
    // An empty or inverted box counts one micrometre wide: no division by zero.
    mapping.fit(10, 10, 5, 5, 0, 0, 99, 99, true);
    EXPECT_EQ(mapping.getSrcExtentX(), 1);
    EXPECT_EQ(mapping.getSrcExtentY(), 1);
    mapping.setSrcExtent(0, -3);
    EXPECT_EQ(mapping.getSrcExtentX(), 1);
    EXPECT_EQ(mapping.getSrcExtentY(), 1);
}

TEST(SewStitchMapping, fitMapsCentreOntoCentreWithTheScaleThatFits)
{
    struct Case {
        const char* what;
        std::int32_t box[8];
        bool keepAspect;
        std::int32_t destExtentX, destExtentY, srcExtentX, srcExtentY;
        std::int32_t destOriginX, destOriginY, srcOriginX, srcOriginY;
    };
    const std::vector<Case> cases = {
        // 9001 wide against 2001 high on 101 x 201 pixels: the width decides.
        {"wide source", {-4500, 0, 4500, 2000, 0, 0, 100, 200}, true, 101, 101, 9001, 9001, 50, 100, 0, 1000},
        {"tall source", {-1000, 0, 1000, 30000, 5, 2, 32, 55}, true, 54, 54, 30001, 30001, 18, 28, 0, 15000},
        {"no aspect", {-1000, 0, 1000, 30000, 5, 2, 32, 55}, false, 28, 54, 2001, 30001, 18, 28, 0, 15000},
    };
    for (const Case& c : cases) {
        CUICSewStitchMapping mapping;
        mapping.fit(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5], c.box[6], c.box[7], c.keepAspect);
        EXPECT_EQ(mapping.getDestExtentX(), c.destExtentX) << c.what;
        EXPECT_EQ(mapping.getDestExtentY(), c.destExtentY) << c.what;
        EXPECT_EQ(mapping.getSrcExtentX(), c.srcExtentX) << c.what;
        EXPECT_EQ(mapping.getSrcExtentY(), c.srcExtentY) << c.what;
        EXPECT_EQ(mapping.getDestOriginX(), c.destOriginX) << c.what;
        EXPECT_EQ(mapping.getDestOriginY(), c.destOriginY) << c.what;
        EXPECT_EQ(mapping.getSrcOriginX(), c.srcOriginX) << c.what;
        EXPECT_EQ(mapping.getSrcOriginY(), c.srcOriginY) << c.what;
    }
}

TEST(SewStitchMapping, transformTruncatesAndZoomsAroundTheDestinationOrigin)
{
    CUICSewStitchMapping mapping;
    mapping.fit(-4500, 0, 4500, 2000, 0, 0, 100, 200, true);
    EXPECT_EQ(sewMapped(mapping, 0, 1000), std::make_pair(50, 100));
    // (4500 - 0) * 101 / 9001 = 50.49...: truncated to 50.
    EXPECT_EQ(sewMapped(mapping, 4500, 1000), std::make_pair(100, 100));
    EXPECT_EQ(sewMapped(mapping, -4500, 0), std::make_pair(0, 89));
    mapping.setZoom(0.5F);
    // trunc(101 * 0.5) = 50: about half the distance from the origin.
    EXPECT_EQ(sewMapped(mapping, 4500, 1000), std::make_pair(74, 100));
    EXPECT_EQ(sewMapped(mapping, -4500, 0), std::make_pair(26, 95));
    // Long combinations do not overflow on the way.
    mapping.setZoom(1.0F);
    mapping.setSrcOrigin(0, 0);
    mapping.setDestOrigin(0, 0);
    mapping.setDestExtent(480, 480);
    mapping.setSrcExtent(1000, 1000);
    EXPECT_EQ(sewMapped(mapping, 0, 10000000), std::make_pair(0, 4800000));
}

TEST(SewStitchMapping, fitRotatedRunsTheSewingDirectionFromLeftToRight)
{
    // A pattern 2 mm wide (x -1000..1000) and 40 mm long onto a 410 x 20 strip inside (1, 1).
    CUICSewStitchMapping stretched;
    stretched.fitRotated(-1000, 0, 1000, 40000, 1, 1, 408, 18, false);
    EXPECT_TRUE(stretched.isRotated());
    EXPECT_EQ(stretched.getRotMinX(), -1000);
    EXPECT_EQ(stretched.getRotMaxX(), 1000);
    // The width fills the height, the first row sits at the left edge.
    EXPECT_EQ(stretched.getDestExtentX(), 18);
    EXPECT_EQ(stretched.getSrcExtentX(), 2001);
    EXPECT_EQ(sewMapped(stretched, 0, 0), std::make_pair(1, 9));
    // Positive x is at the top: x = 1000 mirrors to -1000 before mapping.
    EXPECT_EQ(sewMapped(stretched, 1000, 0), std::make_pair(1, 1));
    EXPECT_EQ(sewMapped(stretched, -1000, 2001), std::make_pair(19, 17));

    // 2001 / 18 > 40001 / 408: the width decides, across the strip.
    CUICSewStitchMapping across;
    across.fitRotated(-1000, 0, 1000, 40000, 1, 1, 408, 18, true);
    EXPECT_EQ(across.getDestExtentX(), 18);
    EXPECT_EQ(across.getSrcExtentX(), 2001);
    EXPECT_EQ(across.getDestOriginX(), 204);
    EXPECT_EQ(across.getSrcOriginX(), 20000);
    EXPECT_EQ(sewMapped(across, 0, 40000), std::make_pair(383, 9));
    // 2001 / 18 < 100001 / 408: the length decides, along the strip.
    CUICSewStitchMapping along;
    along.fitRotated(-1000, 0, 1000, 100000, 1, 1, 408, 18, true);
    EXPECT_EQ(along.getDestExtentX(), 408);
    EXPECT_EQ(along.getSrcExtentX(), 100001);
    EXPECT_EQ(along.getSrcOriginX(), 50000);
    EXPECT_EQ(along.getSrcOriginY(), 0);
    EXPECT_EQ(sewMapped(along, 0, 100000), std::make_pair(407, 9));
}

} // namespace
