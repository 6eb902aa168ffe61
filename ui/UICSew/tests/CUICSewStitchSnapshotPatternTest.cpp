// The pattern preview as the combination makes it from bus message 27: its flags across updates,
// the room of icon patterns, the point modes, jump points and the segment requests.
#include "ui/UICSew/CUICSewStitchSnapshotPattern.h"
#include "ui/UICSew/tests/SnapshotPreviewTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sewpreviewtest::Pattern;
using sewpreviewtest::Segment;
using sewpreviewtest::Stitch;
using UICSew::CUICSewStitchSnapshotPattern;
using Points = std::vector<CUICSewStitchSnapshotPattern::CVisualStitch>;

// Fixture for patterns that arrive by message. Its helpers enter onUi, ask the combination there
// and hand the result out, so that a test can compare it outside. A pattern is looked up by the
// index it carries and not by its place in the list. The helpers check with EXPECT because gtest's
// ASSERT macros work only in functions that return void.
class SnapshotPattern : public sewpreviewtest::PreviewFixture {
protected:
    // The pointer belongs to the combination, and the tests fetch it again after a message. A null
    // result is left for the caller to check.
    CUICSewStitchSnapshotPattern* pattern(std::int32_t index = 0)
    {
        CUICSewStitchSnapshotPattern* found = nullptr;
        EXPECT_TRUE(onUi([&] { found = combination->findPattern(index); }));
        return found;
    }
    // The pattern is used without a null check, so the index must be one that the combination
    // holds.
    Points points(std::int32_t pointMode, bool single, std::int32_t index = 0)
    {
        Points built;
        EXPECT_TRUE(onUi([&] { combination->findPattern(index)->buildVisualStitches(pointMode, single, built); }));
        return built;
    }
    // The box starts at -1 on all sides, so that a getExtent call that writes nothing can be told
    // from one that reports 0.
    struct Extent {
        std::int32_t minX = -1;
        std::int32_t maxX = -1;
        std::int32_t minY = -1;
        std::int32_t maxY = -1;
    };
    Extent extent(std::int32_t index = 0)
    {
        Extent box;
        EXPECT_TRUE(
            onUi([&] { combination->findPattern(index)->getExtent(box.minX, box.maxX, box.minY, box.maxY, 0, true); }));
        return box;
    }
};

// The same seam is sent twice with repetition count 0, first with the sideways parameter and then
// without it. The flag must follow the latest message: one that stays set would keep the pattern
// at one repetition and bar rotation.
TEST_F(SnapshotPattern, SidewaysMotionLaysThePatternOutOnceUntilAnUpdateWithoutItMakesItRotatableAgain)
{
    Pattern sideways = sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 2)});
    sideways.repeat = 0;
    sideways.parameters.push_back(uicutiltest::tempParameter(CUICSewStitchSnapshotPattern::kHasSidewayMotion, true));
    send({sideways});
    ASSERT_NE(pattern(), nullptr);
    EXPECT_TRUE(pattern()->hasSidewayMotion());
    EXPECT_FALSE(pattern()->mayRotate());
    EXPECT_EQ(pattern()->getRepetitions(), 1);
    EXPECT_TRUE(combination->hasSidewayMotion());

    Pattern plain = sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 2)});
    plain.repeat = 0;
    // The second argument false makes this message an update of the pattern already held. Leaving
    // the parameter out is what clears the flag.
    send({plain}, false);
    EXPECT_FALSE(pattern()->hasSidewayMotion());
    EXPECT_TRUE(pattern()->mayRotate());
    EXPECT_EQ(pattern()->getRepetitions(), 10) << "repetition count 0 lays the pattern out 10 times";
    // Two stitches times 10 repetitions give 20 points.
    EXPECT_EQ(points(0, false).size(), 20u);
    UICSew::CUICSewStitchSnapshot::s_enhancedPreview = true;
    // No message was sent since the flag changed, so the repetitions are worked out when asked for
    // and not stored with the pattern.
    EXPECT_EQ(pattern()->getRepetitions(), 50);
}

// Each case sends a straight seam of two stitches that ends at y 2000 and has no width of its own,
// so any width in the extent comes from the icon. Type 29 shows that the enhanced preview alone
// does not widen a pattern, and types 31 and 44 that the type alone does not either.
TEST_F(SnapshotPattern, IconTypesTakeTheRoomOfTheirIconOnlyInTheEnhancedPreview)
{
    struct Case {
        std::int32_t type;
        bool enhanced;
        bool widened;
    };
    const Case cases[] = {{31, true, true},  {32, true, true},   {35, true, true},  {44, true, true},
                          {29, true, false}, {31, false, false}, {44, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.enhanced ? " enhanced" : " plain"));
        // The flag is set before the message, so the layout and the queries below see the same
        // value.
        UICSew::CUICSewStitchSnapshot::s_enhancedPreview = c.enhanced;
        send({sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 2)}, c.type)});
        const Extent box = extent();
        EXPECT_EQ(box.maxX - box.minX, c.widened ? 9000 : 0);
        EXPECT_EQ(box.maxY, c.widened ? 2000 + 9000 : 2000) << "ends 9 mm below its last stitch";
        const Points laid = points(0, true);
        // back() on an empty vector is undefined, hence the hard stop here.
        ASSERT_FALSE(laid.empty());
        EXPECT_EQ(laid.back().isSkip, c.widened) << "the icon's room is passed over by the lines";
    }
}

// The test goes through three states: nothing kept, balance kept, balance dropped. The second
// stitch arrives marked as out of range, and that mark is what tells the current geometry from the
// kept one, since the positions agree.
TEST_F(SnapshotPattern, PointModeOneFallsBackToTheCurrentGeometryAndUsesTheKeptBalanceOnceKept)
{
    Segment segment;
    segment.index = 0;
    segment.stitches = {Stitch{1000, 1000, false, true, 100, 0}, Stitch{-1000, 1000, false, false, 50, 20}};
    send({sewpreviewtest::patternOf(0, {segment})});

    const Points current = points(0, true);
    const Points fallback = points(1, true);
    ASSERT_EQ(fallback.size(), current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        EXPECT_EQ(fallback[i].x, current[i].x);
        EXPECT_EQ(fallback[i].y, current[i].y);
        EXPECT_EQ(fallback[i].isInRange, current[i].isInRange);
    }
    EXPECT_FALSE(current[1].isInRange);

    ASSERT_TRUE(onUi([&] {
        UICI::IUIAction* action = combination->createActionKeepRecentBalancedSegments(true);
        // The reference is held across execute and given back afterwards.
        action->addRef();
        action->execute(0.0f);
        action->release();
    }));
    const Points balanced = points(1, true);
    // The size is checked first because the next lines index the second point.
    ASSERT_EQ(balanced.size(), 2u);
    EXPECT_EQ(balanced[1].x, 0) << "the same balance: the same geometry";
    EXPECT_TRUE(balanced[1].isInRange) << "the kept geometry is never out of range";

    ASSERT_TRUE(onUi([&] {
        UICI::IUIAction* action = combination->createActionKeepRecentBalancedSegments(false);
        action->addRef();
        action->execute(0.0f);
        action->release();
    }));
    EXPECT_FALSE(points(1, true)[1].isInRange) << "dropped: point mode 1 is point mode 0 again";
}

// Three stitches laid out twice and one stitch of the second segment give 7 points. Points 0, 3
// and 6 each open a segment repetition and lose the skip flag they were sent with, while points 1
// and 4 keep theirs.
TEST_F(SnapshotPattern, TheFirstStitchOfEachSegmentRepetitionIsNeverAJumpPoint)
{
    Segment segment;
    segment.index = 0;
    segment.repeat = 2;
    segment.stitches = {Stitch{0, 500, true}, Stitch{0, 500, true}, Stitch{100, 500}};
    Segment second;
    second.index = 1;
    second.stitches = {Stitch{0, 100, true}};
    send({sewpreviewtest::patternOf(0, {segment, second})});

    const Points laid = points(0, true);
    ASSERT_EQ(laid.size(), 7u);
    const bool skips[] = {false, true, false, false, true, false, false};
    const std::int32_t repetitions[] = {0, 0, 0, 1, 1, 1, 0};
    const std::int32_t segments[] = {0, 0, 0, 0, 0, 0, 1};
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i].isSkip, skips[i]) << "point " << i;
        EXPECT_EQ(laid[i].repetition, repetitions[i]) << "point " << i;
        EXPECT_EQ(laid[i].segment, segments[i]) << "point " << i;
    }
    // Six steps of 500 and one of 100 add up to 3100.
    EXPECT_EQ(laid.back().y, 3100);
    // Repetitions count from 0, so two of them end at 1. A segment ordinal that does not exist
    // answers 0.
    EXPECT_EQ(pattern()->getLastRepetition(0), 1);
    EXPECT_EQ(pattern()->getLastRepetition(9), 0);

    // The current repetition picks the repetition a point number counts in.
    setParameter<std::int32_t>(UICSew::CUICSewStitchSnapshotCombination::kSegmentCurrentRepetition, 1);
    std::int32_t x = -1;
    std::int32_t y = -1;
    // Point 2 of repetition 1 is the sixth point laid out: x is 100 from either repetition,
    // together 200, and y is 6 * 500 = 3000. In repetition 0 the same number would mean (100,
    // 1500).
    ASSERT_TRUE(onUi([&] { combination->getPointPosition(0, 0, 2, x, y); }));
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 3000);
    ASSERT_TRUE(onUi([&] { combination->getPointPosition(7, 0, 2, x, y); }));
    EXPECT_EQ(x, 0) << "no pattern with that index";
    EXPECT_EQ(y, 0);
}

// With no segments the maximum is -1, one below the first ordinal, and the calls that would write
// a box or move a position leave their arguments alone.
TEST_F(SnapshotPattern, APatternWithoutSegmentsHasNoPointsAndMovesNothing)
{
    Pattern empty;
    empty.index = 2;
    send({empty});
    ASSERT_NE(pattern(2), nullptr);
    EXPECT_EQ(pattern(2)->getMaximum(), -1.0f);
    const Extent box = extent(2);
    EXPECT_EQ(box.minX, -1) << "the extent is left as it was";
    std::int32_t x = 7;
    std::int32_t y = 9;
    // Fetched before the lambda, because pattern() enters onUi itself.
    CUICSewStitchSnapshotPattern* held = pattern(2);
    ASSERT_TRUE(onUi([&] { held->advance(x, y); }));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    EXPECT_EQ(pattern(2)->getDisplayValue(), 3.0f);
}

// Segments 5 and 2 take ordinals 0 and 1 in the order they arrive. The update brings segment 2
// with three stitches, which keeps ordinal 1, and the new segment 7, which is appended as ordinal
// 2. That makes 1 + 3 + 1 = 5 points.
TEST_F(SnapshotPattern, ASegmentIndexAlreadyHeldIsReplacedInPlaceAndChoosingASegmentAsksTheSewingSide)
{
    send(
        {sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(5, 1), sewpreviewtest::straightSegment(2, 1)})});
    Pattern later =
        sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(2, 3), sewpreviewtest::straightSegment(7, 1)});
    send({later}, false);
    const Points laid = points(0, true);
    ASSERT_EQ(laid.size(), 5u);
    const std::int32_t segments[] = {0, 1, 1, 1, 2};
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i].segment, segments[i]) << "ordinals follow first arrival, point " << i;
    }
    // The maximum is the last ordinal, 2 for three segments.
    EXPECT_EQ(pattern()->getMaximum(), 2.0f);

    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    // The recorder is created here and destroyed further down inside onUi, and it has to exist
    // before setValue so that the request is seen.
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{CUICSewStitchSnapshotPattern::kElementSegmentIndex});
        combination->findPattern(0)->setValue(2.7f);
    }));
    // The request travels by message, so the queues must run empty before it is read.
    ASSERT_TRUE(settle());
    // 2.7 is cut to 2; rounding would have asked for 3.
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"70=2"});
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
    EXPECT_EQ(pattern()->getValue(), 0.0f) << "nothing changes until the parameter comes back";
    // Plays the answer to the request. The pattern takes its value from this report and not from
    // the setValue call.
    setParameter<std::int32_t>(CUICSewStitchSnapshotPattern::kElementSegmentIndex, 2);
    EXPECT_EQ(pattern()->getValue(), 2.0f);
}

} // namespace
