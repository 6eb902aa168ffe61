/*
 * Exercises CRangeVector, a set of ranges given as a flat list of alternating start and end
 * bounds. makeRanges and boundsOf convert between that list and the set, so cases can be written
 * and compared as plain numbers. The tests go from storing bounds unsorted, through normalizing by
 * coverage level, to intersection and membership with a tolerance. Comparisons are exact, as the
 * expected bounds are input bounds passed through without arithmetic.
 */
#include "framework/BTI/CRangeVector.h"

#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Ranges = BTI::CRangeVector<double>;
using Bounds = std::vector<double>;

namespace {

Ranges makeRanges(const Bounds& bounds)
{
    Ranges ranges;
    ranges.setBounds(bounds);
    return ranges;
}

// The vector starts with 99.0, a bound that no case uses, so a getBounds that appended would fail
// each comparison.
Bounds boundsOf(const Ranges& ranges)
{
    Bounds bounds{99.0}; // getBounds empties the vector first
    ranges.getBounds(&bounds);
    return bounds;
}

} // namespace

TEST(CRangeVector, SetBoundsAlternatesStartAndEndWithoutSorting)
{
    // Five bounds leave the last start, 7, without an end; it is kept as an open entry with marker
    // 1.
    Ranges ranges = makeRanges({5, 1, -2, 3, 7});
    ASSERT_EQ(ranges.getEntries().size(), 5u);
    const int markers[] = {1, -1, 1, -1, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ranges.getEntries()[i].marker, markers[i]) << "entry " << i;
    }
    EXPECT_EQ(boundsOf(ranges), (Bounds{5, 1, -2, 3, 7}));

    // A range with a bound that is not a number is left out, the others stay.
    ranges.setBounds({0, NAN, 2, 4, NAN, 9, 11});
    // The bounds are taken in pairs: (0, NAN) and (NAN, 9) go, (2, 4) stays, and the unpaired 11
    // stays as a start.
    EXPECT_EQ(boundsOf(ranges), (Bounds{2, 4, 11}));

    ranges.setBounds({});
    EXPECT_TRUE(ranges.isEmpty());
    EXPECT_EQ(boundsOf(ranges), Bounds{});
}

TEST(CRangeVector, NormalizeKeepsWhatEnoughRangesCover)
{
    struct Case {
        Bounds bounds;
        std::int32_t level;
        Bounds want;
    };
    // Coverage can be followed by adding the markers in sorted order. For {0, 5, 3, 8} the sums
    // are 1 at 0, 2 at 3, 1 at 5 and 0 at 8, so level 2 holds from 3 to 5. For the reversed {5, 0}
    // the end comes first, the sums are -1 and 0, and level 1 is never reached.
    const Case cases[] = {
        {{3, 8, 0, 5}, 1, {0, 8}},       // overlapping ranges merge
        {{0, 3, 3, 6}, 1, {0, 6}},       // touching ranges merge
        {{4, 6, 0, 1}, 1, {0, 1, 4, 6}}, // disjoint ranges are sorted
        {{0, 5, 3, 8}, 2, {3, 5}},       // level 2: covered twice
        {{0, 2, 2, 4}, 2, {2, 2}},       // a start sorts before an end: one point
        {{0, 1, 5, 6}, 2, {}},
        {{5, 0}, 1, {}}, // a reversed range covers nothing
        {{}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bounds) + " level " + std::to_string(c.level));
        Ranges ranges = makeRanges(c.bounds);
        ranges.normalize(c.level);
        EXPECT_EQ(boundsOf(ranges), c.want);
    }
}

TEST(CRangeVector, IntersectionKeepsWhatBothSetsCover)
{
    struct Case {
        Bounds a;
        Bounds b;
        Bounds want;
    };
    // In the last case the first set covers 0 to 8 as a whole, so the result is {4, 6}. Counting
    // double coverage over the raw ranges of both sets would wrongly let 3 to 5 in as well.
    const Case cases[] = {
        {{-4.5, 4.5}, {-2.5, 2.5}, {-2.5, 2.5}},
        {{0, 2}, {2, 4}, {2, 2}},
        {{0, 1, 3, 6}, {0.5, 4}, {0.5, 1, 3, 4}},
        {{0, 1}, {2, 3}, {}},
        {{0, 1}, {}, {}},
        // Two overlapping ranges of one set are not "both sets"; see the note in the header.
        {{0, 5, 3, 8}, {10, 12}, {}},
        {{0, 5, 3, 8}, {4, 6}, {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " and " + testing::PrintToString(c.b));
        Ranges a = makeRanges(c.a);
        const Ranges b = makeRanges(c.b);

        // The result starts with a range outside every case, so bounds left over from before would
        // show.
        Ranges result = makeRanges({100, 200});
        a.getIntersection(result, b);
        EXPECT_EQ(boundsOf(result), c.want);
        // The comparison is with the bounds as given, so even sorting or merging the set's own
        // entries would fail here.
        EXPECT_EQ(boundsOf(a), c.a) << "getIntersection leaves its own set alone";

        a.intersectWith(b);
        EXPECT_EQ(boundsOf(a), c.want);
        EXPECT_EQ(boundsOf(b), c.b);
    }
}

TEST(CRangeVector, ContainsWidensTheBoundsByTheTolerance)
{
    const Ranges ranges = makeRanges({-2.5, -1.0, 1.0, 2.5});
    struct Case {
        double value;
        double tolerance;
        bool want;
    };
    // With tolerance 1e-5, 2.500001 lies 1e-6 beyond the end 2.5 and counts as inside, while
    // 2.5001 lies 1e-4 beyond it and does not. With tolerance 0 the bounds themselves still belong
    // to the range.
    const Case cases[] = {
        {-2.0, 0, true},       {0.0, 0, false},        {2.0, 0, true},       {3.0, 0, false},
        {-3.0, 0, false},      {-1.0, 0, true},        {2.5, 0, true},       {2.500001, 1e-5, true},
        {2.5001, 1e-5, false}, {0.999995, 1e-5, true}, {-0.99, 1e-5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " within " << c.tolerance);
        EXPECT_EQ(ranges.contains(c.value, c.tolerance), c.want);
    }
    EXPECT_FALSE(Ranges().contains(0.0, 1.0)) << "an empty set holds no range";

    // A single point is a range.
    const Ranges point = makeRanges({0, 0});
    EXPECT_TRUE(point.contains(0.0, 0.0));
    EXPECT_FALSE(point.contains(0.1, 0.0));
}

TEST(CRangeVector, WorksForIntegerValues)
{
    BTI::CRangeVector<int> a;
    a.setBounds({0, 10, 20, 30});
    BTI::CRangeVector<int> b;
    b.setBounds({5, 25});
    a.intersectWith(b);
    std::vector<int> bounds;
    a.getBounds(&bounds);
    EXPECT_EQ(bounds, (std::vector<int>{5, 10, 20, 25}));
    EXPECT_TRUE(a.contains(22, 0));
    EXPECT_FALSE(a.contains(15, 0));
    // 15 lies in the gap between 10 and 20; a tolerance of 5 moves both bounds exactly onto it,
    // and a widened bound still counts as inside.
    EXPECT_TRUE(a.contains(15, 5));
}

TEST(CRangeVectorDeathTest, GetBoundsIntoNoVectorStopsTheProgram)
{
    const Ranges ranges = makeRanges({0, 1});
    // The pattern includes the assertion's position in the header, so an edit that shifts the
    // assertion there requires a matching change here.
    EXPECT_EXIT(ranges.getBounds(nullptr), testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "Assertion failed!.*CRangeVector\\.h:470");
}
