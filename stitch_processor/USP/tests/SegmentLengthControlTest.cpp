/*
 * Checks the length control of CSegment by driving a linked element tree and watching what the
 * segment writes and publishes. A test puts properties on pattern, combination or segment, links
 * the tree, and then reaches the linked values through control inputs and state outputs.
 * SegmentLinkTree::change() or a direct call sets off the reaction, whose results are read from
 * parameters and from the calls recorded by tree.notifier. Linking can already run reactions, so
 * the recording is cleared before the step under test wherever calls are counted.
 */
#include "stitch_processor/USP/elements/CSegment.h"

#include "stitch_processor/USP/tests/SegmentLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using usptest::SegmentLinkTree;
namespace ParamId = USP::ParamId;

// The calls of the operation for the id, in order.
std::vector<usptest::CRecordingNotifier::Call> callsFor(const usptest::CRecordingNotifier& notifier,
                                                        const std::string& operation, std::int32_t id)
{
    std::vector<usptest::CRecordingNotifier::Call> found;
    std::copy_if(notifier.calls.begin(), notifier.calls.end(), std::back_inserter(found),
                 [&](const auto& call) { return call.operation == operation && call.id == id; });
    return found;
}

TEST(CSegmentLengthControl, ChangedRepeatCountCorrectsTheRemainder)
{
    // The remainder moves by the same amount as the count, but not below 1 while the new count is
    // above 0. From 5 to 3 a remainder of 4 becomes 2; from 5 to 2 a remainder of 1 would become
    // -2 and is held at 1; a count of 0 gives 0.
    struct Case {
        std::int32_t from;
        std::int32_t to;
        std::int32_t remainder;
        std::int32_t corrected;
    };
    const Case cases[] = {{5, 3, 4, 2}, {3, 5, 3, 5}, {5, 0, 3, 0}, {5, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " with " << c.remainder);
        SegmentLinkTree tree({usptest::wideSegment()});
        USP::CSegment& segment = tree.segment(0);
        segment.setProperty(usptest::rangedLong(ParamId::SEW_SEGMENT_REPEAT_COUNT, c.from, 0, 99));
        ASSERT_TRUE(tree.link(0));
        segment.getStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER)->getParameter()->setTempValue(c.remainder);
        tree.notifier.calls.clear();
        SegmentLinkTree::change(segment.getControlInput(ParamId::SEW_SEGMENT_REPEAT_COUNT), c.to);

        const auto published = callsFor(tree.notifier, "state output", ParamId::SEW_SEGMENT_REPEAT_REMAINDER);
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(usptest::currentOf(published[0].parameter), c.corrected);
        EXPECT_TRUE(published[0].notify);
        EXPECT_TRUE(published[0].apply);
        EXPECT_EQ(callsFor(tree.notifier, "state output changed", ParamId::SEW_SEGMENT_REPEAT_REMAINDER).size(), 1u);
    }
}

TEST(CSegmentLengthControl, YStepIsShortenedToMeetTheMeasuredLength)
{
    struct Case {
        float measured;
        double step;
        bool skip;
        bool adjusted;
        double wantStep;
        double wantFeed;
    };
    const Case cases[] = {
        {99.5f, 0.8, false, true, 0.7, 0.2},  // the rest 0.5 plus the overshoot step 0.2
        {99.5f, 0.4, false, false, 0.4, 9.0}, // the step fits
        {100.3f, 0.8, false, true, 0.0, 0.0}, // past the target already
        {99.5f, 0.8, true, false, 0.8, 9.0},  // snapshot walk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.measured << " " << c.step << " " << c.skip);
        SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -1}, {0, 1, 1}}});
        usptest::setProperty(*tree.pattern, ParamId::SEW_LMS_IS_ACTIVE, true);
        USP::CSegment& segment = tree.segment(0);
        segment.setProperty(usptest::rangedFloat(ParamId::SEW_LMS_CURRENT_LENGTH, c.measured, 0.0f, 1000.0f));
        // The target length. With 99.5 measured 0.5 remains, which a step of 0.8 would overrun and
        // one of 0.4 would not; with 100.3 nothing remains, so step and feed both drop to 0.
        segment.setRefExtY(usptest::fixed(100.0));
        ASSERT_TRUE(tree.link(0));
        double step = c.step;
        // Step and feed are passed by reference and may be overwritten. 9.0 is a mark: where the
        // step is not adjusted, it must come back unchanged.
        double feed = 9.0;
        EXPECT_EQ(segment.adjustYStepForLengthControl(step, feed, c.skip), c.adjusted);
        EXPECT_NEAR(step, c.wantStep, 1e-6);
        EXPECT_NEAR(feed, c.wantFeed, 1e-9);
    }
}

TEST(CSegmentLengthControl, MmCounterFillsTheGapUpToTheAmount)
{
    SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -1}, {0, 1, 1}}});
    usptest::setProperty(*tree.pattern, ParamId::SEW_MM_COUNTER_IS_ACTIVE, true);
    tree.pattern->setProperty(usptest::rangedLong(ParamId::SEW_LENGTH_CONTROL_MODE, 6, 0, 10));
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    segment.getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH)->getParameter()->setTempValue(24.5f);
    double step = 0.8;
    EXPECT_TRUE(segment.needsFillGapY(step, false));
    // The gap is 25 - 24.5 = 0.5 and the step is cut to a hundredth more than that, so the length
    // ends at 25.01, just past the amount and not short of it.
    EXPECT_NEAR(step, 0.51, 1e-6);
    // Set anew because the call above overwrote it. 0.4 fits into the gap, so it is neither
    // changed nor reported.
    step = 0.4;
    EXPECT_FALSE(segment.needsFillGapY(step, false));
    EXPECT_DOUBLE_EQ(step, 0.4);
}

TEST(CSegmentLengthControl, TaperingAngleSetsTheSegmentLength)
{
    // tan(45 degrees) is 1, so with centre 0 the length is 4 / 2 = 2, and with centre -0.5 it is 4
    // / 1.5, about 2.667. The sign of the angle does not matter. An angle as small as 0.0005 sets
    // nothing, and the length stays at the 7 given as property.
    struct Case {
        double angle;
        double centre;
        double length;
    };
    // Width 4: 4 / tan(45 degrees) / (2 - |centre|).
    const Case cases[] = {{0.0005, 0.0, 7.0}, {45.0, 0.0, 2.0}, {-45.0, 0.0, 2.0}, {45.0, -0.5, 4.0 / 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " " << c.centre);
        // The running sum of the first list goes 0, 2, -2, 0, which spans the width of 4 used in
        // the formula.
        SegmentLinkTree tree({usptest::SegmentLists{{0, 2, -4, 2}, {0, 1, 1, 1}}});
        usptest::setProperty(*tree.pattern, ParamId::SEW_TAPERING_IS_ACTIVE, true);
        USP::CSegment& segment = tree.segment(0);
        segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_LENGTH, 7.0f, 0.0f, 1000.0f));
        ASSERT_TRUE(tree.link(0));
        ASSERT_TRUE(segment.postProcess()); // scaler X for the current width
        segment.updateSegmentTaperingAngle(c.angle);
        segment.updateSegmentTaperingCenterLinePosition(c.centre);
        const PARI::ParameterPtr length = segment.getProperty(ParamId::SEW_SEGMENT_LENGTH);
        EXPECT_NEAR(usptest::currentOf(length), c.length, 1e-5);
        EXPECT_NEAR(length->getValue(PARI::CParameter::eDefaultLayer, false)->getDouble(), c.length, 1e-5);
    }
}

TEST(CSegmentLengthControl, LengthControlModeFiveTakesTheFeedRangeMinimum)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    // The value 1.0 lies between the bounds 0.5 and 2.0, so a move to either bound can be told
    // from no reaction at all.
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_DYNAMIC_FEED_RANGE, 1.0f, 0.5f, 2.0f));
    ASSERT_TRUE(tree.link(0));
    const PARI::ParameterPtr range = segment.getProperty(ParamId::SEW_DYNAMIC_FEED_RANGE);
    EXPECT_DOUBLE_EQ(usptest::currentOf(range), 2.0); // linking ran the reaction once, in mode 0
    // The mode belongs to the combination and the range to the segment, so the change has to
    // travel through the link made above.
    const USP::OperandPtr mode = tree.combination->getControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    // Mode 5 gives the minimum and the other modes tried give the maximum. Mode 5 comes twice,
    // with 6 in between, to show that the value follows each change and is not settled by the
    // first.
    const struct {
        std::int32_t mode;
        double value;
    } steps[] = {{5, 0.5}, {6, 2.0}, {5, 0.5}, {1, 2.0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        SegmentLinkTree::change(mode, step.mode);
        EXPECT_DOUBLE_EQ(usptest::currentOf(range), step.value);
    }
}

TEST(CSegmentLengthControl, LmsEndTestIgnoresMeasurementsOutsideUserDefinedMode)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    // The end test uses the maximum of this parameter, 10, and not its value of 0; otherwise the
    // 9.0 measured below would already count as the end.
    tree.combination->addControlInput(
        ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH,
        SegmentLinkTree::link(usptest::rangedFloat(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH, 0.0f, 0.0f, 10.0f)));
    usptest::setProperty(*tree.pattern, ParamId::SEW_LMS_IS_ACTIVE, true);
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_LMS_CURRENT_LENGTH, 0.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    const USP::OperandPtr measured = segment.getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH);

    SegmentLinkTree::change(measured, 12.0f); // mode 0: the observer reads 0
    EXPECT_FALSE(segment.isLmsEnd());
    tree.mode->setTempValue(std::int32_t{5});
    SegmentLinkTree::change(measured, 9.0f); // below the cutting space's maximum
    EXPECT_FALSE(segment.isLmsEnd());
    SegmentLinkTree::change(measured, 10.0f);
    EXPECT_TRUE(segment.isLmsEnd());
    // prepare() clears the end flag, though no new measurement has been sent; the next end has to
    // be detected afresh.
    segment.prepare();
    EXPECT_FALSE(segment.isLmsEnd());
}

TEST(CSegmentLengthControl, SegmentChangeInMmCounterModeCountsSequencesUntilTheRecordingEnds)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    tree.combination->addStateOutput(
        ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED,
        SegmentLinkTree::link(usptest::makeParameter(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, false)));
    const PARI::ParameterPtr sequences =
        usptest::rangedLong(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, 2, 0, 10);
    tree.combination->addControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES,
                                      SegmentLinkTree::link(sequences));
    tree.mode->setTempValue(std::int32_t{6});
    usptest::setProperty(*tree.pattern, ParamId::SEW_MM_COUNTER_IS_ACTIVE, true);
    tree.pattern->setProperty(usptest::rangedLong(ParamId::SEW_LENGTH_CONTROL_MODE, 6, 0, 10));
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    const USP::OperandPtr change = segment.getControlInput(ParamId::SEW_SEGMENT_CHANGE);

    // The passes depend on each other: the count starts at 2, the first segment change leaves 1
    // and the second 0. Only the one that reaches 0 finishes the recording, while both raise the
    // end flag.
    for (std::int32_t left : {1, 0}) {
        SCOPED_TRACE(left);
        tree.notifier.calls.clear();
        SegmentLinkTree::change(change, true);
        EXPECT_EQ(usptest::currentOf(sequences), left);
        EXPECT_TRUE(segment.isLmsEnd());
        segment.prepare();
        // Collected after prepare(), so calls from the change and from prepare() both count, and
        // the pass with one sequence left must show none from either.
        const auto finished = callsFor(tree.notifier, "state output", ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED);
        ASSERT_EQ(finished.size(), left == 0 ? 1u : 0u);
        if (!finished.empty()) {
            EXPECT_EQ(usptest::currentOf(finished[0].parameter), 1.0);
        }
    }
}

TEST(CSegmentLengthControl, SegmentChangeInLmsModeFinishesTheRecordingUnlessAStitchAdjusts)
{
    // Mode 5 finishes the recording on a segment change, unless a child may still have its Y
    // adjusted; one such child is enough. In mode 0 the same change publishes nothing.
    struct Case {
        std::int32_t mode;
        bool adjustable;
        bool finished;
    };
    const Case cases[] = {{5, false, true}, {5, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.adjustable);
        SegmentLinkTree tree({usptest::wideSegment()});
        tree.combination->addStateOutput(
            ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED,
            SegmentLinkTree::link(usptest::makeParameter(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, false)));
        tree.mode->setTempValue(c.mode);
        USP::CSegment& segment = tree.segment(0);
        usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
        segment.setProperty(usptest::rangedFloat(ParamId::SEW_LMS_CURRENT_LENGTH, 0.0f, 0.0f, 1000.0f));
        if (c.adjustable) {
            usptest::setProperty(*segment.getChild(2), ParamId::SEW_ACTION_ALLOW_ADJUST_Y, true);
        }
        ASSERT_TRUE(tree.link(0));
        tree.notifier.calls.clear();
        SegmentLinkTree::change(segment.getControlInput(ParamId::SEW_SEGMENT_CHANGE), true);
        EXPECT_EQ(callsFor(tree.notifier, "state output", ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED).size(),
                  c.finished ? 1u : 0u);
    }
}

TEST(CSegmentLengthControl, AccumulatedLengthFeedsTheMmCounterUnlessManual)
{
    // In mode 0 the accumulated 3.5 is passed on to the counter output and announced once. In mode
    // 4 the counter stays at 0 and nothing is announced, so no listener is told of a change that
    // did not happen.
    for (std::int32_t mode : {0, 4}) {
        SCOPED_TRACE(mode);
        SegmentLinkTree tree({usptest::wideSegment()});
        tree.mode->setTempValue(mode);
        USP::CSegment& segment = tree.segment(0);
        segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
        ASSERT_TRUE(tree.link(0));
        tree.notifier.calls.clear();
        SegmentLinkTree::change(segment.getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH), 3.5f);
        const double counted = usptest::linkValue(segment.getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP));
        EXPECT_DOUBLE_EQ(counted, mode == 4 ? 0.0 : 3.5);
        EXPECT_EQ(callsFor(tree.notifier, "state output changed", ParamId::SEW_MM_COUNTER_AMOUNT_TEMP).size(),
                  mode == 4 ? 0u : 1u);
    }
}

TEST(CSegmentLengthControl, ResetsClearTheMeasuredAndCountedLengths)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_LMS_CURRENT_LENGTH, 1.0f, 0.0f, 1000.0f));
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    const USP::OperandPtr measured = segment.getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH);
    const USP::OperandPtr accumulated = segment.getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH);
    const USP::OperandPtr counted = segment.getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP);
    // All three get values that differ from their reset values, 1.0 for the first and 0 for the
    // others, so that a reset which does nothing is noticed.
    measured->getParameter()->setTempValue(7.0f);
    accumulated->getParameter()->setTempValue(3.0f);
    counted->getParameter()->setTempValue(3.0f);

    segment.resetLmsLength();
    EXPECT_DOUBLE_EQ(usptest::linkValue(measured), 1.0); // back to the property's own value
    tree.notifier.calls.clear();
    segment.resetAccumulatedLength();
    EXPECT_DOUBLE_EQ(usptest::linkValue(accumulated), 0.0);
    EXPECT_DOUBLE_EQ(usptest::linkValue(counted), 0.0);
    EXPECT_EQ(callsFor(tree.notifier, "state output changed", ParamId::SEW_MM_COUNTER_AMOUNT_TEMP).size(), 1u);
}

TEST(CSegmentLengthControl, SettingUpModeFiveEndsTheRecordingAfterTheLastSequence)
{
    // The recording ends when the mode is 5 and no sequence is left; with 2 left it goes on, and
    // in mode 4 a count of 0 has no effect.
    struct Case {
        std::int32_t mode;
        std::int32_t sequencesLeft;
        bool finished;
    };
    const Case cases[] = {{5, 0, true}, {5, 2, false}, {4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.sequencesLeft);
        SegmentLinkTree tree({usptest::wideSegment()});
        tree.mode->setTempValue(c.mode);
        usptest::setProperty(*tree.pattern, ParamId::SEW_LMS_IS_ACTIVE, true);
        // The pattern's own mode stays 5 in every case, so the mode 4 case shows that the value in
        // tree.mode is the one that counts.
        tree.pattern->setProperty(usptest::rangedLong(ParamId::SEW_LENGTH_CONTROL_MODE, 5, 0, 10));
        tree.combination->addControlInput(
            ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES,
            SegmentLinkTree::link(
                usptest::rangedLong(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, c.sequencesLeft, 0, 10)));
        ASSERT_TRUE(tree.link(0));
        tree.notifier.calls.clear();
        tree.segment(0).setupLengthControl();
        EXPECT_EQ(callsFor(tree.notifier, "state output", ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED).size(),
                  c.finished ? 1u : 0u);
    }
}

TEST(CSegmentLengthControl, StitchCounterRecordingRestartsOnceAfterARewindInModeTwo)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    tree.mode->setTempValue(std::int32_t{2});
    usptest::setProperty(*tree.pattern, ParamId::SEW_TAPERING_IS_ACTIVE, true);
    usptest::setProperty(*tree.pattern, ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, true);
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_CHANGE, false);
    segment.setProperty(usptest::rangedLong(ParamId::SEW_STITCH_COUNTER_AMOUNT, 7, 0, 9999));
    ASSERT_TRUE(tree.link(0));
    // A count of 4 from before the rewind: going on from it would give 5, while the restart
    // expected below gives 1.
    segment.getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP)->getParameter()->setTempValue(std::int32_t{4});

    ASSERT_TRUE(segment.rewindSelf());
    // The flag is static and so shared by all segments. rewindSelf() sets it and the next
    // forwardRepeatRemainder() takes it down, so the restart happens once and the flag does not
    // carry over into another segment or test.
    EXPECT_TRUE(USP::CSegment::isStitchCountRestart());
    tree.notifier.calls.clear();
    segment.forwardRepeatRemainder();
    EXPECT_FALSE(USP::CSegment::isStitchCountRestart());
    // The recording starts at 0, so the first step counts 1, also for the stitch-counter input.
    const auto counted = callsFor(tree.notifier, "state output", ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(usptest::currentOf(counted[0].parameter), 1.0);
    // The stitch counter amount was given as 7, but while recording it is published with the new
    // count, so it must carry 1 as well.
    const auto limit = callsFor(tree.notifier, "value", ParamId::SEW_STITCH_COUNTER_AMOUNT);
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(usptest::currentOf(limit[0].parameter), 1.0);
}

} // namespace
