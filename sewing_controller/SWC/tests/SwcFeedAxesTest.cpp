// The feed and needle-position axes on real threads: a set-point reaches the feed's component only
// while it listens, only when it differs from the reported position, limited to the device, and
// after the traversing range whenever that changed.
#include "sewing_controller/SWC/axes/CSwcAxisFabricFeedX.h"
#include "sewing_controller/SWC/axes/CSwcAxisFabricFeedY.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedlePositionX.h"
#include "sewing_controller/SWC/axes/CSwcAxisUpperFeedY.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedlePositionY.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using SWC::CSwcAxisFabricFeedX;

// Adds nothing to AxisBench beyond a suite name. Where a feed is to listen, a test first attaches
// its receiver and reports a state, then makes the axis calls inside onController and compares the
// messages in received(), in order. The axes are driven through locals captured by reference, so
// the checks rely on onController having finished its work when it returns.
class FeedAxes : public swctest::AxisBench {};

TEST_F(FeedAxes, FabricFeedXWithoutAReceiverOnlyNotesAndAnswersItsDefaults)
{
    CSwcAxisFabricFeedX axis;
    float upper = 0.0f;
    std::int32_t lowerSteps = 0;
    // Starts away from zero, so that the 0.0 expected below proves getValue wrote its output.
    float value = 3.0f;
    onController([&] {
        axis.doMove(0.5f);
        axis.getMaxValueUpperBound(upper);
        axis.getMaxValueLowerBound(lowerSteps);
        axis.getValue(value);
    });
    EXPECT_FLOAT_EQ(upper, 1.08f);
    EXPECT_EQ(lowerSteps, -48);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NE(traces.text().find(" !!! no FabricFeedX available !!!"), std::string::npos);

    // Nothing went out meanwhile: the first message a late receiver sees is the next one.
    attachFabricFeedX();
    reportFabricFeedX(0, 1.5f);
    // Asks for the range explicitly, without a move. No range was ever set on this axis, hence the
    // three zeros.
    onController([&] { axis.notifyMaxTraversingRange(); });
    EXPECT_EQ(received(), (Lines{"FFX range 0 0 0"}));
}

TEST_F(FeedAxes, FabricFeedXSendsOnlyWhatMovesTheFeedAndLimitsItToTheDevice)
{
    attachFabricFeedX();
    // The position is reported in steps and the limit in millimetres: 20 steps of 0.01 mm give 0.2
    // mm. The report has to come before the moves, because both the comparison and the limit use
    // it.
    reportFabricFeedX(20, 1.5f); // 0.2 mm
    CSwcAxisFabricFeedX axis;
    float actual = 0.0f;
    onController([&] {
        axis.getActualValue(actual);
        // The distance is 0.0005 mm, so neither a set-point nor the pending range goes out; the
        // move to 2.0 then sends both, limited to 1.5.
        axis.doMove(0.2005f); // within 0.001 mm of the reported position
        axis.doMove(2.0f);
    });
    EXPECT_FLOAT_EQ(actual, 0.2f);
    // The range has never been sent, so it goes first, once.
    EXPECT_EQ(received(), (Lines{"FFX range 0 0 0", "FFX feed 1.5"}));
    float last = 0.0f;
    // The axis keeps the set-point after limiting: 1.5, not the 2.0 that was asked for.
    onController([&] { axis.getValue(last); });
    EXPECT_FLOAT_EQ(last, 1.5f);
}

TEST_F(FeedAxes, FabricFeedXSendsAChangedRangeBeforeTheNextSetPointOnce)
{
    attachFabricFeedX();
    reportFabricFeedX(0, 1.5f);
    CSwcAxisFabricFeedX axis;
    onController([&] {
        // Since this call already sends the new range, the first move finds nothing pending and
        // sends its feed alone.
        axis.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, false); // sent at once
        axis.doMove(0.5f);
        axis.doMove(0.7f);
    });
    EXPECT_EQ(received(), (Lines{"FFX range -1 1 2", "FFX feed 0.5", "FFX feed 0.7"}));
}

// Without a reported state the upper limit is still zero. The set-point of 0.8 is not dropped,
// though: it goes out as 0, after the range.
TEST_F(FeedAxes, FabricFeedXBeforeAnyStateMessageLimitsEverySetPointToZero)
{
    attachFabricFeedX();
    CSwcAxisFabricFeedX axis;
    onController([&] { axis.doMove(0.8f); });
    EXPECT_EQ(received(), (Lines{"FFX range 0 0 0", "FFX feed 0"}));
}

TEST_F(FeedAxes, MovesSwitchedOffSendNothing)
{
    attachFabricFeedX();
    reportFabricFeedX(0, 1.5f);
    CSwcAxisFabricFeedX axis;
    onController([&] {
        // The switch is static, so it is not tied to this one axis and has to be turned on again.
        // A suppressed move leaves the range pending, which is why the range still precedes the
        // feed of the second move.
        SWC::CSwcLogicalAxis::setMovesEnabled(false);
        axis.doMove(1.0f);
        SWC::CSwcLogicalAxis::setMovesEnabled(true);
        axis.doMove(1.0f);
    });
    EXPECT_EQ(received(), (Lines{"FFX range 0 0 0", "FFX feed 1"}));
}

TEST_F(FeedAxes, FabricFeedYTakesItsLowerLimitFromTheNegatedMinimum)
{
    SWC::CSwcAxisFabricFeedY axis;
    float lower = 0.0f;
    float minLower = 0.0f;
    std::int32_t upperSteps = 0;
    onController([&] {
        axis.getMaxValueLowerBound(lower);
        axis.getMinValueLowerBound(minLower);
        axis.getMaxValueUpperBound(upperSteps);
    });
    EXPECT_FLOAT_EQ(lower, -5.0f) << "without a receiver";
    EXPECT_FLOAT_EQ(minLower, -5.0f);
    EXPECT_EQ(upperSteps, 100);

    attachFabricFeedY();
    struct Case {
        float minMm, maxMm, lower;
    };
    // The limit comes out negative for either sign of the reported minimum: -3 stays -3, while 2
    // becomes -2.
    for (const Case& c : {Case{-3.0f, 5.0f, -3.0f}, Case{2.0f, 5.0f, -2.0f}}) {
        SCOPED_TRACE(c.minMm);
        reportFabricFeedY(0.0, c.minMm, c.maxMm);
        onController([&] { axis.getMaxValueLowerBound(lower); });
        EXPECT_FLOAT_EQ(lower, c.lower);
    }

    // The reported position is the state's millimetres: a set-point there is not sent.
    reportFabricFeedY(1.25, -3.0f, 5.0f);
    onController([&] {
        // Only 0.0004 mm from the reported 1.25, so nothing is sent. The next move, to -4, is
        // limited to -3. Unlike the X feed, no range message precedes it.
        axis.doMove(1.2504f);
        axis.doMove(-4.0f);
    });
    EXPECT_EQ(received(), (Lines{"FFY feed -3"}));
}

TEST_F(FeedAxes, UpperFeedYAnswersOnlyItsFloatLimitsAndMovesLikeTheFeeds)
{
    SWC::CSwcAxisUpperFeedY axis;
    float upper = 0.0f;
    onController([&] { axis.getMaxValueUpperBound(upper); });
    EXPECT_FLOAT_EQ(upper, 5.0f) << "without a receiver";

    attachUpperFeedY();
    reportUpperFeedY(0.5, 1.0f, 4.0f);
    float lower = 0.0f;
    // 9 is none of the limits or positions used here, so finding it again shows that the call left
    // its output alone.
    float value = 9.0f;
    std::int32_t steps = 9;
    onController([&] {
        axis.getMaxValueLowerBound(lower);
        axis.getValue(value);
        axis.getMaxValueUpperBound(steps);
        axis.doMove(0.5f); // where the feed is
        SWC::CSwcLogicalAxis::setMovesEnabled(false);
        axis.doMove(2.0f);
        SWC::CSwcLogicalAxis::setMovesEnabled(true);
        // Above the reported maximum of 4, so it goes out as 4. It is the only message: the move
        // to 0.5 matches the position and the one to 2.0 falls while moves are off.
        axis.doMove(6.0f);
    });
    EXPECT_FLOAT_EQ(lower, -1.0f);
    EXPECT_EQ(value, 9.0f) << "the base's note only";
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(received(), (Lines{"UFY feed 4"}));
}

TEST_F(FeedAxes, NeedlePositionXMovesWithBehaviourZeroAndKeepsAStepValue)
{
    SWC::CSwcAxisNeedlePositionX axis;
    // Not zero, so that the check below shows getActualValue overwrites its output even when no
    // receiver is there.
    float actual = 7.0f;
    std::int32_t lowerSteps = 0;
    onController([&] {
        axis.getActualValue(actual);
        axis.getMaxValueLowerBound(lowerSteps);
    });
    EXPECT_EQ(actual, 0.0f) << "not available";
    EXPECT_EQ(lowerSteps, -25);
    EXPECT_NE(traces.text().find(" !!! no NeedlePositionX available !!!"), std::string::npos);

    attachNeedlePositionX();
    // One step is 0.18 mm here: 10 steps give 1.8 mm, and 25 steps match the 4.5 mm limit.
    reportNeedlePositionX(10, -25, 25, 4.5f); // 1.8 mm
    float lowerMm = 0.0f;
    std::int32_t stored = 0;
    onController([&] {
        axis.getActualValue(actual);
        axis.getMaxValueLowerBound(lowerSteps);
        axis.getMaxValueLowerBound(lowerMm);
        // Only stores the step value for getValue to return; no message results from it.
        axis.setValue(12);
        axis.getValue(stored);
        axis.doMove(1.8f);
        // Limited to -4.5; the second number in the expected line is the behaviour, 0. The move to
        // 1.8 before it equals the reported position and sends nothing.
        axis.doMove(-6.0f);
    });
    EXPECT_FLOAT_EQ(actual, 1.8f);
    EXPECT_EQ(lowerSteps, 25) << "the minimum in steps is always negated";
    EXPECT_FLOAT_EQ(lowerMm, -4.5f);
    EXPECT_EQ(stored, 12);
    EXPECT_EQ(received(), (Lines{"NPX move -4.5 0"}));
}

TEST_F(FeedAxes, NeedlePositionYIsNeverAvailableAndOnlyNotes)
{
    SWC::CSwcAxisNeedlePositionY axis;
    // Differs from the expected 0.0, so the check shows that the unavailable axis still writes an
    // answer.
    float actual = 5.0f;
    onController([&] {
        axis.doMove(1.25f);
        axis.getActualValue(actual);
    });
    EXPECT_FALSE(axis.isAvailable());
    EXPECT_EQ(actual, 0.0f);
    EXPECT_NE(traces.text().find(" !!! no NeedlePositionY available !!!"), std::string::npos);
}

} // namespace
