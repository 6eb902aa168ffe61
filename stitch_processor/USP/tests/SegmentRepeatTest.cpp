/*
 * Checks which condition ends the repetition of a segment and which counts the segment reports for
 * sewing and for a snapshot. The properties, the pattern's flags and, for manual mode, the
 * length-control mode are in place before tree.link(), which picks the condition. Later steps only
 * change TEMP values or call update() and ask the condition or the counts again. Table tests build
 * a new tree for each case, so nothing set for one case reaches the next.
 */
#include "stitch_processor/USP/elements/CSegment.h"

#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/tests/SegmentLinkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using usptest::SegmentLinkTree;
namespace ParamId = USP::ParamId;

std::string conditionName(const USP::CSegment& segment)
{
    // A segment without a condition holds a null pointer. Turning that into the text "none" lets
    // the tables treat it like a condition name.
    const USP::RepeatConditionPtr condition = segment.getMyRepeatCondition();
    return condition.isNull() ? "none" : condition->getConditionName();
}

TEST(CSegmentRepeat, SegmentChangeAndRepeatCountChooseTheCondition)
{
    struct Case {
        bool change;
        std::int32_t count; // below 0: no repeat count
        const char* condition;
        std::int32_t repeatCount;
        std::int32_t remainder;
    };
    // The remainder starts one below the count, so 3 gives 2. As soon as a segment change takes
    // part, count and remainder are both 9999, the endless value, even when a count of 3 is set
    // beside it.
    const Case cases[] = {
        {true, -1, "PARI::SEW_SEGMENT_CHANGE", 9999, 9999},
        {false, 3, "PARI::SEW_SEGMENT_REPEAT_REMAINDER", 3, 2},
        {true, 3, "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE", 9999, 9999},
        {false, -1, "none", 0, 0},
        {false, 0, "PARI::SEW_SEGMENT_REPEAT_REMAINDER", 9999, 9999}, // 0 counts endlessly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.change << " " << c.count);
        SegmentLinkTree tree({usptest::wideSegment()});
        USP::CSegment& segment = tree.segment(0);
        if (c.change) {
            // The property is set to false on purpose: its presence selects the condition, while
            // its value says whether the change has been asked for.
            usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
        }
        if (c.count >= 0) {
            segment.setProperty(usptest::rangedLong(ParamId::SEW_SEGMENT_REPEAT_COUNT, c.count, 0, 99));
        }
        ASSERT_TRUE(tree.link(0));
        EXPECT_EQ(conditionName(segment), c.condition);
        EXPECT_EQ(segment.getRepeatCount(), c.repeatCount);
        EXPECT_EQ(segment.getRepeatCountRemainder(), c.remainder);
    }
}

// The passes a stitch preview shows: a counted segment as often as its count says, so an endless
// count of 0 not at all, and a segment that runs until a segment change ten times.
TEST(CSegmentRepeat, SnapshotShowsACountedSegmentByItsCountAndASegmentChangeTenTimes)
{
    struct Case {
        bool change;
        std::int32_t count; // below 0: no repeat count
        std::int32_t shown;
    };
    // With both a change and a count of 3 the snapshot shows 3, although getRepeatCount() answers
    // 9999 for the same segment. Without either, the segment is shown once.
    const Case cases[] = {
        {true, -1, 10}, {false, 3, 3}, {true, 3, 3}, {false, 0, 0}, {false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.change << " " << c.count);
        SegmentLinkTree tree({usptest::wideSegment()});
        USP::CSegment& segment = tree.segment(0);
        if (c.change) {
            usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
        }
        if (c.count >= 0) {
            segment.setProperty(usptest::rangedLong(ParamId::SEW_SEGMENT_REPEAT_COUNT, c.count, 0, 99));
        }
        ASSERT_TRUE(tree.link(0));
        // No case expects -1, so a call that leaves the argument untouched is noticed, even where
        // 0 is the right answer.
        double repeats = -1.0;
        EXPECT_EQ(segment.getRepeatCountSnapshot(repeats), c.shown);
        EXPECT_DOUBLE_EQ(repeats, c.shown);
    }
}

TEST(CSegmentRepeat, CountedConditionCountsTheRemainderDownFromTheRepeatCount)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedLong(ParamId::SEW_SEGMENT_REPEAT_COUNT, 3, 0, 99));
    ASSERT_TRUE(tree.link(0));
    const USP::RepeatConditionPtr condition = segment.getMyRepeatCondition();
    ASSERT_FALSE(condition.isNull());
    std::vector<std::int32_t> remainders;
    // The count 3 starts with remainder 2. The first pass updates it to 1, the next check finds
    // the condition fulfilled, and the list holds the single entry 1. The limit of two passes ends
    // the loop if the condition is never fulfilled.
    for (int pass = 0; pass < 2 && !condition->isFulfilled(); ++pass) {
        condition->update();
        remainders.push_back(segment.getRepeatCountRemainder());
    }
    EXPECT_EQ(remainders, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(condition->isFulfilled());
}

TEST(CSegmentRepeat, ManualLengthControlWithBreakAtEnd)
{
    struct Case {
        std::int32_t count;
        bool breakAtEnd;
        const char* condition;
    };
    // A count of 1 gives no condition, with or without the break, although the segment change
    // property is set. From 2 on, the break at the end decides between the manual condition and
    // the plain segment change.
    const Case cases[] = {
        {1, true, "none"},
        {2, true, "MANUAL MODE"},
        {2, false, "PARI::SEW_SEGMENT_CHANGE"},
        {1, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " " << c.breakAtEnd);
        SegmentLinkTree tree({usptest::wideSegment()});
        // The mode must be set before the link, since the condition is chosen there.
        tree.mode->setTempValue(std::int32_t{4});
        USP::CSegment& segment = tree.segment(0);
        usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
        segment.setProperty(usptest::rangedLong(ParamId::SEW_SEGMENT_REPEAT_COUNT, c.count, 0, 99));
        if (c.breakAtEnd) {
            usptest::setProperty(segment, ParamId::SEW_BREAK_AT_END, true);
        }
        ASSERT_TRUE(tree.link(0));
        EXPECT_EQ(conditionName(segment), c.condition);
        // Besides selecting the case, this test keeps isFulfilled() away from the cases where the
        // condition is null.
        if (std::string(c.condition) == "MANUAL MODE") {
            EXPECT_FALSE(segment.getMyRepeatCondition()->isFulfilled()); // never: the processor stops it
        }
    }
}

TEST(CSegmentRepeat, TaperingSegmentEndsOnTheChangeOrOnTheAccumulatedLength)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    // The tapering flag on the pattern makes the segment length count as an end condition, which
    // is then joined with the segment change.
    usptest::setProperty(*tree.pattern, ParamId::SEW_TAPERING_IS_ACTIVE, true);
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_LENGTH, 10.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    ASSERT_EQ(conditionName(segment), "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE");
    const USP::RepeatConditionPtr condition = segment.getMyRepeatCondition();
    // The test never sets the accumulated length as a property; its control input exists only
    // after the link, so it is fetched here.
    const USP::OperandPtr accumulated = segment.getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH);
    const struct {
        float length;
        bool change;
        bool fulfilled;
    } steps[] = {{5.0f, false, false}, {9.98f, false, false}, {9.995f, false, true}, {5.0f, true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.length << " " << step.change);
        // The TEMP values are written without a notification, so the condition has to read both
        // inputs anew on each call.
        accumulated->getParameter()->setTempValue(step.length);
        segment.getControlInput(ParamId::SEW_SEGMENT_CHANGE)->getParameter()->setTempValue(step.change);
        EXPECT_EQ(condition->isFulfilled(), step.fulfilled);
    }
}

TEST(CSegmentRepeat, LmsCountsAreEndlessForATinyLengthPerRepetition)
{
    struct Case {
        float endY;
        std::int32_t count;
        std::int32_t remainder;
    };
    // Target 20 (RefExtY), measured 5: 20 / 4 = 5 and 15 / 4 = 3; 0.005 per repetition: endless.
    const Case cases[] = {{4.0f, 5, 3}, {0.005f, 9999, 9999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endY);
        SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -1}, {0, c.endY, 0}}});
        usptest::setProperty(*tree.pattern, ParamId::SEW_LMS_IS_ACTIVE, true);
        USP::CSegment& segment = tree.segment(0);
        usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
        segment.setProperty(usptest::rangedFloat(ParamId::SEW_LMS_CURRENT_LENGTH, 5.0f, 0.0f, 1000.0f));
        // The target length is given as an operand, not as a property, and is set before the link
        // like the rest.
        segment.setRefExtY(usptest::fixed(20.0));
        ASSERT_TRUE(tree.link(0));
        EXPECT_EQ(conditionName(segment), "MASTER REPEAT CONDITION");
        EXPECT_EQ(segment.getRepeatCount(), c.count);
        EXPECT_EQ(segment.getRepeatCountRemainder(), c.remainder);
        // In user-defined LMS mode (5) the count is endless.
        tree.mode->setTempValue(std::int32_t{5});
        // The first case shows the effect of the mode, from 5 to 9999 without a new link; the
        // second was endless already.
        EXPECT_EQ(segment.getRepeatCount(), 9999);
    }
}

TEST(CSegmentRepeat, MmCounterSnapshotDividesTheAmountByTheScaledExtent)
{
    // End point Y 10 with scaler Y 1: 25 / 10 gives 2.5 passes, shown as 3.
    SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -1}, {0, 5, 5}}});
    // The flag on the pattern goes with the amount on the segment; both are set before the link,
    // which then chooses the millimetre condition.
    usptest::setProperty(*tree.pattern, ParamId::SEW_MM_COUNTER_IS_ACTIVE, true);
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    EXPECT_EQ(conditionName(segment),
              "PARI::SEW_MM_COUNTER_AMOUNT_TEMP -> source  PARI::SEW_MM_COUNTER_AMOUNT -> target");
    double repeats = 0.0;
    // The return value is the number of whole passes to show, while the argument keeps the exact
    // quotient 2.5.
    EXPECT_EQ(segment.getRepeatCountSnapshot(repeats), 3);
    EXPECT_DOUBLE_EQ(repeats, 2.5);
}

TEST(CSegmentRepeat, SnapshotCountTakesTheFirstStitchCounterOfThePattern)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment()});
    usptest::setProperty(*tree.pattern, ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, true);
    tree.segment(0).setProperty(usptest::rangedLong(ParamId::SEW_STITCH_COUNTER_AMOUNT, 7, 0, 9999));
    tree.segment(1).setProperty(usptest::rangedLong(ParamId::SEW_STITCH_COUNTER_AMOUNT, 12, 0, 9999));
    // Only the second segment is linked. Its own amount is 12, yet the snapshot reports 7, so the
    // first segment's amount must be found without that segment being linked.
    ASSERT_TRUE(tree.link(1));
    EXPECT_EQ(conditionName(tree.segment(1)), "PARI::SEW_STITCH_COUNTER_AMOUNT");
    double repeats = 0.0;
    EXPECT_EQ(tree.segment(1).getRepeatCountSnapshot(repeats), 7);
    EXPECT_DOUBLE_EQ(repeats, 7.0);
    // The count itself is the recorded number of stitches.
    EXPECT_EQ(tree.segment(1).getRepeatCount(), 0);
}

TEST(CSegmentRepeat, MissingStitchCounterOutputCountsEndlesslyWithAWarning)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedLong(ParamId::SEW_STITCH_COUNTER_AMOUNT, 7, 0, 9999));
    EXPECT_EQ(segment.getRepeatCount(), 9999); // not linked: no counter output
    // The tree was not linked, so no warnings about missing scale properties get in the way and
    // the single report comes from getRepeatCount().
    ASSERT_EQ(tree.errors.reports.size(), 1u);
    // rfind() with position 0 tests for a prefix, so further text may follow the part compared
    // here.
    EXPECT_EQ(tree.errors.reports[0].rfind("warning 8 109 C || P", 0), 0u) << tree.errors.reports[0];
}

TEST(CSegmentRepeat, UnlinkRemovesTheRepeatLinksAndConditions)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    // Change and count together give the joined condition, so the unlink has to clear links of
    // both kinds as well as the active and the prepared condition.
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
    segment.setProperty(usptest::rangedLong(ParamId::SEW_SEGMENT_REPEAT_COUNT, 3, 0, 99));
    ASSERT_TRUE(tree.link(0));
    segment.unlinkProperties();
    EXPECT_TRUE(segment.getMyRepeatCondition().isNull());
    EXPECT_TRUE(segment.getPreparedRepeatCondition().isNull());
    EXPECT_TRUE(segment.getControlInput(ParamId::SEW_SEGMENT_CHANGE).isNull());
    EXPECT_TRUE(segment.getStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER).isNull());
}

} // namespace
