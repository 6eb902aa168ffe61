// The stitch-data containers of the visual stitch snapshot: bounds, extents, offsets, counts,
// stretching, copying and the snapshot message's own copy.
#include "messaging/MSBI/CSewCombinationStitches.h"

#include "framework/MMU/CRcPtr.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Combination = MMU::CRcPtr<MSBI::CSewCombinationStitches>;
using Pattern = MSBI::CSewCombinationStitches::PatternPtr;
using Segment = MSBI::CSewPatternStitches::SegmentPtr;
using Steps = std::vector<std::pair<std::int32_t, std::int32_t>>;

Combination newCombination()
{
    return Combination(new MSBI::CSewCombinationStitches);
}

Segment addSegment(const Pattern& pattern, const Steps& steps, std::uint16_t repeatCount = 1)
{
    Segment segment =
        pattern->addSegment(static_cast<std::uint16_t>(pattern->getSegmentCount()), repeatCount, "segment");
    for (const auto& [x, y] : steps) {
        segment->addStitch(x, y, 0, 0, false, true);
    }
    return segment;
}

Pattern addPattern(const Combination& combination, std::uint16_t number = 1)
{
    return combination->addPattern(number, 1, PARI::CReadParamSet(), "pattern");
}

// The rel Y of every stitch of the combination, in order.
std::vector<std::int32_t> relYs(const MSBI::CSewCombinationStitches& combination)
{
    std::vector<std::int32_t> values;
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    Pattern pattern;
    combination.getFirstPattern(patterns);
    while (combination.getNextPattern(patterns, pattern)) {
        MSBI::CSewPatternStitches::SegmentIterator segments = 0;
        Segment segment;
        pattern->getFirstSegment(segments);
        while (pattern->getNextSegment(segments, segment)) {
            MSBI::CSewSegmentStitches::StitchIterator stitches = 0;
            segment->getFirstStitch(stitches);
            while (const MSBI::CSewStitch* stitch = segment->getNextStitch(stitches)) {
                values.push_back(stitch->getRelY());
            }
        }
    }
    return values;
}

struct Bounds {
    std::int32_t minX, minY, maxX, maxY;
    bool operator==(const Bounds&) const = default;
};

Bounds boundsOf(const MSBI::CSewCombinationStitches& combination)
{
    Bounds bounds{};
    combination.getBounds(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
    return bounds;
}

TEST(CSewCombinationStitches, ANewCombinationIsEmptyAtItsStartPosition)
{
    Combination combination = newCombination();
    EXPECT_EQ(combination->getName(), "(undefined)");
    EXPECT_TRUE(combination->isStretchable());
    EXPECT_EQ(combination->getLastStretchFactor(), 1.0);
    EXPECT_EQ(combination->getPatternCount(), 0);
    EXPECT_EQ(boundsOf(*combination), (Bounds{0, 0, 0, 0}));
    combination->setStartPosition(-4, 9);
    EXPECT_EQ(boundsOf(*combination), (Bounds{-4, 9, -4, 9}));
    EXPECT_FALSE(combination->applyStretchFactor(0, 2.0)) << "nothing to stretch";
    EXPECT_EQ(combination->getLastStretchFactor(), 1.0);
}

TEST(CSewCombinationStitches, BoundsFollowTheNeedleFromTheStartPosition)
{
    Combination combination = newCombination();
    combination->setStartPosition(10, 10);
    addSegment(addPattern(combination), {{2, 3}, {-5, 1}});
    EXPECT_EQ(boundsOf(*combination), (Bounds{7, 10, 12, 14}));

    // Every stitch of every segment of every pattern once, repeat counts not applied.
    Pattern second = addPattern(combination);
    addSegment(second, {{0, -20}}, 3);
    addSegment(second, {{9, 0}});
    EXPECT_EQ(boundsOf(*combination), (Bounds{7, -6, 16, 14}));
}

TEST(CSewCombinationStitches, OffsetsAndCountsByPosition)
{
    Combination combination = newCombination();
    Pattern first = addPattern(combination);
    addSegment(first, {{1, 2}, {3, 4}}, 2);
    addSegment(first, {{-10, 0}}, 5);
    Pattern second = addPattern(combination);
    addSegment(second, {{7, 7}, {0, 1}, {0, 1}});

    std::int32_t x = 0;
    std::int32_t y = 0;
    combination->getTotalOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 15)) << "each stitch once";
    first->getTotalOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-6, 6));

    struct Case {
        std::int32_t pattern, segment, stitches, repeats;
    };
    const Case cases[] = {{0, 0, 2, 2}, {0, 1, 1, 5},  {1, 0, 3, 1}, {0, 2, 0, 0},
                          {2, 0, 0, 0}, {-1, 0, 0, 0}, {0, -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << "/" << c.segment);
        EXPECT_EQ(combination->getSegmentStitchCount(c.pattern, c.segment), c.stitches);
        EXPECT_EQ(combination->getSegmentRepeatCount(c.pattern, c.segment), c.repeats);
    }
    EXPECT_EQ(first->getStitchCount(-1), 2) << "-1 asks for the number of segments";
    EXPECT_EQ(first->getStitchCount(0), 2);
    EXPECT_EQ(first->getStitchCount(1), 1);
    EXPECT_EQ(first->getStitchCount(2), 0);
}

TEST(CSewCombinationStitches, IterationEndsWithoutTouchingTheOutPointer)
{
    Combination combination = newCombination();
    Pattern only = addPattern(combination, 7);
    MSBI::CSewCombinationStitches::PatternIterator iterator = 0;
    Pattern out;
    combination->getFirstPattern(iterator);
    ASSERT_TRUE(combination->getNextPattern(iterator, out));
    EXPECT_EQ(out.get(), only.get());
    EXPECT_FALSE(combination->getNextPattern(iterator, out));
    EXPECT_EQ(out.get(), only.get()) << "left as it was";
    EXPECT_FALSE(combination->getNextPattern(iterator, out)) << "stays at the end";

    combination->clear();
    EXPECT_EQ(combination->getPatternCount(), 0);
    combination->getFirstPattern(iterator);
    EXPECT_FALSE(combination->getNextPattern(iterator, out));
}

TEST(CSewCombinationStitches, StretchingScalesFromTheLastFactor)
{
    Combination combination = newCombination();
    Pattern pattern = addPattern(combination);
    addSegment(pattern, {{0, 3}, {0, -3}});
    addSegment(pattern, {{0, 10}});
    Pattern untouched = addPattern(combination);
    addSegment(untouched, {{0, 3}});

    ASSERT_TRUE(combination->applyStretchFactor(0, 1.5));
    EXPECT_EQ(combination->getLastStretchFactor(), 1.5);
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{4, -4, 15, 3})) << "truncated towards zero";
    ASSERT_TRUE(combination->applyStretchFactor(0, 3.0));
    EXPECT_EQ(combination->getLastStretchFactor(), 3.0);
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{8, -8, 30, 3})) << "doubled: 3.0 over 1.5";

    // A position past the end changes nothing, the stored factor included.
    EXPECT_FALSE(combination->applyStretchFactor(2, 6.0));
    EXPECT_EQ(combination->getLastStretchFactor(), 3.0);
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{8, -8, 30, 3}));

    combination->setStretchable(false);
    EXPECT_FALSE(combination->applyStretchFactor(0, 6.0));
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{8, -8, 30, 3}));

    // Without a last factor above 0 the stitches stay and so does the factor.
    combination->setStretchable(true);
    combination->setLastStretchFactor(0.0);
    EXPECT_TRUE(combination->applyStretchFactor(0, 6.0));
    EXPECT_EQ(combination->getLastStretchFactor(), 0.0);
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{8, -8, 30, 3}));
}

TEST(CSewPatternStitches, ScalingUpToASegmentAndWithinTheRangeOfALong)
{
    Combination combination = newCombination();
    Pattern pattern = addPattern(combination);
    EXPECT_FALSE(pattern->scaleY(-1, 2.0)) << "no segments";
    addSegment(pattern, {{0, 1}});
    addSegment(pattern, {{0, 1}});
    addSegment(pattern, {{0, -1}});
    EXPECT_TRUE(pattern->scaleY(1, 2.0));
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{2, 2, -1})) << "up to and including segment 1";
    EXPECT_TRUE(pattern->scaleY(-1, 1e12));
    EXPECT_EQ(relYs(*combination), (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max(),
                                                              std::numeric_limits<std::int32_t>::max(),
                                                              std::numeric_limits<std::int32_t>::min()}));
}

TEST(CSewPatternStitches, ExtentWalksTheStoredStitchesOnceAndLeavesOutTheLastStitch)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Steps, std::uint16_t>> segments;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {"no stitches", {}, 0, 0},
        {"one stitch", {{{{5, 5}}, 1}}, 0, 0},
        // x: 2, 5; the last stitch (-100, -100) leads on to the next pattern.
        {"last stitch left out", {{{{2, 1}, {3, 4}, {-100, -100}}, 1}}, 3, 4},
        // A segment of two repetitions stores both (x 1, 2, 3, 4): its count does not walk them
        // again; the second segment (10) is the last stitch: left out.
        {"repeated segment", {{{{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 2}, {{{10, 10}}, 1}}, 3, 0},
        // The last segment's two stored repetitions; only the very last stitch is left out.
        {"repeated last segment", {{{{1, 0}}, 1}, {{{0, 2}, {0, 2}, {50, 50}}, 2}}, 0, 4},
        // The snapshot of a straight stitch: ten repetitions of its start point and its 2.5 mm
        // stitch, then the step back: 25 mm, not the 250 mm of a walk repeated ten times more.
        {"ten repetitions stored",
         {{{{0, 0},    {0, 2500}, {0, 0},    {0, 2500}, {0, 0},    {0, 2500}, {0, 0},
            {0, 2500}, {0, 0},    {0, 2500}, {0, 0},    {0, 2500}, {0, 0},    {0, 2500},
            {0, 0},    {0, 2500}, {0, 0},    {0, 2500}, {0, 0},    {0, 2500}, {0, -25000}},
           10}},
         0,
         25000},
        // A repeat count of 0 on a segment that stores stitches: they are still what it holds.
        {"segment with a count of 0", {{{{1, 1}}, 1}, {{{30, 30}}, 0}, {{{0, 0}}, 1}}, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Combination combination = newCombination();
        Pattern pattern = addPattern(combination);
        for (const auto& [steps, repeats] : c.segments) {
            addSegment(pattern, steps, repeats);
        }
        std::int32_t width = -1;
        std::int32_t height = -1;
        pattern->getExtent(width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(CSewPatternStitches, PatternTypeComesFromTheParameterSet)
{
    auto makeSet = [](std::int32_t layer, PARI::CVariant* value) {
        MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(59));
        switch (layer) {
        case PARI::CParameter::eDefaultLayer:
            parameter->setDefaultValue(value);
            break;
        case PARI::CParameter::eUserLayer:
            parameter->setUserValue(value);
            break;
        default:
            parameter->setTempValue(value);
        }
        PARI::CReadParamSet set;
        set.addParameter(parameter.get());
        return set;
    };
    struct Case {
        const char* name;
        PARI::CReadParamSet parameters;
        std::int32_t type;
    };
    const Case cases[] = {
        {"no parameter", PARI::CReadParamSet(), 4},
        {"temporary layer", makeSet(PARI::CParameter::eTemporaryLayer, new PARI::CVariant(std::int32_t{2})), 2},
        {"through to the default layer", makeSet(PARI::CParameter::eDefaultLayer, new PARI::CVariant(std::int32_t{7})),
         7},
        {"float value", makeSet(PARI::CParameter::eUserLayer, new PARI::CVariant(3.9f)), 3},
        {"not a number: refused", makeSet(PARI::CParameter::eTemporaryLayer, new PARI::CVariant("2")), 4},
        {"no value", makeSet(PARI::CParameter::eTemporaryLayer, new PARI::CVariant()), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Combination combination = newCombination();
        Pattern pattern = combination->addPattern(3, 2, c.parameters, "p");
        EXPECT_EQ(pattern->getPatternType(), c.type);
        EXPECT_EQ(pattern->getPatternIndex(), 3);
        EXPECT_EQ(pattern->getRepeatCount(), 2);
    }
}

TEST(CSewCombinationStitches, CopyToSharesThePatternsAndMoveToEmptiesTheSource)
{
    Combination source = newCombination();
    source->setStartPosition(3, -2);
    source->setLastStretchFactor(1.25);
    source->setName("source");
    Pattern first = addPattern(source);
    addSegment(first, {{1, 1}});

    Combination target = newCombination();
    target->setName("target");
    target->setStretchable(false);
    addPattern(target, 9);
    source->copyTo(*target);
    std::int32_t x = 0;
    std::int32_t y = 0;
    target->getStartPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, -2));
    EXPECT_EQ(target->getLastStretchFactor(), 1.25);
    EXPECT_EQ(target->getPatternCount(), 1) << "the target's own pattern is gone";
    EXPECT_EQ(target->getName(), "target");
    EXPECT_FALSE(target->isStretchable());
    MSBI::CSewCombinationStitches::PatternIterator iterator = 0;
    Pattern shared;
    target->getFirstPattern(iterator);
    ASSERT_TRUE(target->getNextPattern(iterator, shared));
    EXPECT_EQ(shared.get(), first.get()) << "shared, not copied";

    source->copyTo(*source);
    EXPECT_EQ(source->getPatternCount(), 1) << "copying onto itself keeps everything";
    EXPECT_EQ(relYs(*source), (std::vector<std::int32_t>{1}));

    Combination moved = newCombination();
    source->moveTo(*moved);
    EXPECT_EQ(source->getPatternCount(), 0);
    EXPECT_EQ(relYs(*moved), (std::vector<std::int32_t>{1}));
}

// The snapshot message is read on the UI thread while the sewing controller goes on stretching
// its own combination: it carries a copy of the stitches, not the sender's containers.
TEST(CMsgSewStitchSnapShot, CarriesItsOwnCopyOfTheStitches)
{
    Combination sender = newCombination();
    sender->setStartPosition(10, 20);
    sender->setName("sewing");
    for (std::uint16_t number = 1; number <= 3; ++number) {
        Pattern pattern = addPattern(sender, number);
        Segment segment = addSegment(pattern, {{1, 3}, {2, 6}}, 2);
        segment->setTag(number);
    }
    MMU::CRcPtr<MSBI::CMsgSewStitchSnapShot> message(new MSBI::CMsgSewStitchSnapShot(*sender, true));
    EXPECT_TRUE(message->isComplete());

    Combination held = message->getStitches();
    ASSERT_NE(held.get(), sender.get());
    EXPECT_EQ(held->getPatternCount(), 3);
    EXPECT_EQ(held->getName(), "(undefined)");
    std::int32_t x = 0;
    std::int32_t y = 0;
    held->getStartPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10, 20));

    MSBI::CSewCombinationStitches::PatternIterator mine = 0;
    MSBI::CSewCombinationStitches::PatternIterator theirs = 0;
    Pattern own;
    Pattern original;
    held->getFirstPattern(mine);
    sender->getFirstPattern(theirs);
    while (held->getNextPattern(mine, own)) {
        ASSERT_TRUE(sender->getNextPattern(theirs, original));
        EXPECT_NE(own.get(), original.get());
        EXPECT_EQ(own->getPatternIndex(), original->getPatternIndex());
        EXPECT_EQ(own->getSegmentCount(), 1);
        EXPECT_EQ(held->getSegmentRepeatCount(static_cast<std::int32_t>(mine) - 1, 0), 2);
        MSBI::CSewPatternStitches::SegmentIterator segments = 0;
        Segment segment;
        own->getFirstSegment(segments);
        ASSERT_TRUE(own->getNextSegment(segments, segment));
        EXPECT_EQ(segment->getTag(), own->getPatternIndex());
    }

    // The sender stretches and then drops its combination: the message's stitches stay.
    ASSERT_TRUE(sender->applyStretchFactor(0, 2.0));
    EXPECT_EQ(relYs(*sender), (std::vector<std::int32_t>{6, 12, 3, 6, 3, 6}));
    sender = Combination();
    EXPECT_EQ(relYs(*held), (std::vector<std::int32_t>{3, 6, 3, 6, 3, 6}));
}

} // namespace
