// The pen-painting upper-shaft controller: after its two condition checks it moves the needle
// between "PW_NeedleDown" and "PW_NeedleUp" as the embroidery side's resume, soft stop and stop
// ask, reports started and stopped from the window reports, and gives the start set 1000 ms.
#include "drives/USC/CUpperShaftControlQuindarel.h"
#include "drives/USC/tests/UscModeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qdl = USC::CUpperShaftControlQuindarel;

class UpperShaftControlQuindarel : public usctest::ModeFixture<Qdl> {
protected:
    // From the sensor's stop report to the needle down, both condition sets fulfilled.
    void startToNeedleDown()
    {
        sensor(1);
        conditions(Qdl::kInitialCheck, true);
        conditions("USC_Default", true);
        ASSERT_EQ(state(), Qdl::PosNeedleDown);
        conditions("USC_Default", true); // the run set's assert is answered as the checks answer it
        ASSERT_EQ(state(), Qdl::PosNeedleDown);
        window("PW_NeedleDown", true);
        ASSERT_EQ(state(), Qdl::NeedleDown);
    }
    // The last move's window, soft stop and direction.
    void expectLastMove(const char* window, bool softStop, std::int32_t direction)
    {
        ASSERT_GT(moveCount(), 0u);
        EXPECT_EQ(lastMove()->getWindowName(), window);
        EXPECT_EQ(lastMove()->getSoftStop(), softStop);
        EXPECT_EQ(lastMove()->getDirection(), direction);
        EXPECT_EQ(lastMove()->getSpeed(), 100u);
        EXPECT_EQ(lastMove()->getRotations(), 0u);
    }
};

TEST_F(UpperShaftControlQuindarel, AFulfilledStartMovesTheNeedleDownAndReportsStartedOnTheWindow)
{
    EXPECT_EQ(answers(), std::vector<std::int32_t>{7});
    sensor(0);
    ASSERT_EQ(state(), Qdl::Stop);
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"stopped", "stopped"})) << "leaving Init, entering Stop";

    sensor(1);
    EXPECT_EQ(lastAnswer(), 1);
    ASSERT_EQ(state(), Qdl::InitialConditions);
    auto checks = sent->of<CCVI::CMsgCCVCheckConditionSet>();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks.back()->getConditionName(), "EBY_InitialCheckQuindarelMode");
    conditions(Qdl::kInitialCheck, true);
    ASSERT_EQ(state(), Qdl::StartConditions);
    conditions("USC_Default", true);
    ASSERT_EQ(state(), Qdl::PosNeedleDown);
    expectLastMove("PW_NeedleDown", true, 1);
    // The start set asserted for the wait, then the run set; the start set released on the way.
    EXPECT_EQ(count<CCVI::CMsgCCVCheckAndAssertConditionSet>(), 2u);
    EXPECT_EQ(count<CCVI::CMsgCCVIgnoreConditionSet>(), 1u);

    window("PW_NeedleDown", true);
    EXPECT_EQ(state(), Qdl::NeedleDown);
    EXPECT_EQ(reports.reports.back(), "started");
    // Leaving the window waits for the next entry without a new order.
    const std::size_t moves = moveCount();
    window("PW_NeedleDown", false);
    EXPECT_EQ(state(), Qdl::PosNeedleDown);
    window("PW_NeedleDown", true);
    EXPECT_EQ(state(), Qdl::NeedleDown);
    EXPECT_EQ(moveCount(), moves);
    // Released pedal, pedal values and speed limits change nothing.
    sensor(0);
    sensor(3, 80);
    publish(USC::CUpperShaftControl::kKvdSpeedLimit, 300);
    EXPECT_EQ(state(), Qdl::NeedleDown);
    EXPECT_EQ(moveCount(), moves);
}

TEST_F(UpperShaftControlQuindarel, AStartSetNotFulfilledWithinASecondIsReleasedAndAskedAgain)
{
    sensor(0);
    sensor(1);
    conditions(Qdl::kInitialCheck, true);
    ASSERT_EQ(state(), Qdl::StartConditions);
    conditions("USC_Default", false);
    EXPECT_EQ(state(), Qdl::StartConditions) << "an unfulfilled start set is waited out";
    tick(99);
    EXPECT_EQ(state(), Qdl::StartConditions);
    const std::size_t released = count<CCVI::CMsgCCVIgnoreConditionSet>();
    tick(1);
    ASSERT_EQ(state(), Qdl::InitialConditions);
    EXPECT_EQ(count<CCVI::CMsgCCVIgnoreConditionSet>(), released + 1);
    EXPECT_FALSE(control->isTimerRunning());

    // The next fulfilled result asserts the start set again and restarts the timer.
    const std::size_t asserted = count<CCVI::CMsgCCVCheckAndAssertConditionSet>();
    conditions("USC_Default", true);
    ASSERT_EQ(state(), Qdl::StartConditions);
    EXPECT_EQ(count<CCVI::CMsgCCVCheckAndAssertConditionSet>(), asserted + 1);
    EXPECT_TRUE(control->isTimerRunning());

    // An unfulfilled initial check ends the start with the needle up.
    tick(100);
    conditions(Qdl::kInitialCheck, false);
    EXPECT_EQ(state(), Qdl::Stop);
    expectLastMove("PW_NeedleUp", false, 1);
    EXPECT_EQ(lastAnswer(), 0);
}

TEST_F(UpperShaftControlQuindarel, ASoftStopHoldsTheNeedleUpUntilResumed)
{
    sensor(0);
    startToNeedleDown();
    onOwner([this] { control->stopAtNeedleTop(true); });
    ASSERT_EQ(state(), Qdl::PosNeedleUp);
    expectLastMove("PW_NeedleUp", true, 1);
    // A stop before the needle is up is dropped.
    onOwner([this] { control->stopAtNeedleTop(false); });
    EXPECT_EQ(state(), Qdl::PosNeedleUp);
    window("PW_NeedleUp", true);
    ASSERT_EQ(state(), Qdl::NeedleUp);
    EXPECT_EQ(reports.reports.back(), "softStopped");

    // Leaving the needle-up window orders the soft move again.
    const std::size_t moves = moveCount();
    window("PW_NeedleUp", false);
    ASSERT_EQ(state(), Qdl::PosNeedleUp);
    ASSERT_EQ(moveCount(), moves + 1);
    expectLastMove("PW_NeedleUp", true, 1);
    window("PW_NeedleUp", true);

    onOwner([this] { control->resume(); });
    ASSERT_EQ(state(), Qdl::PosNeedleDown);
    expectLastMove("PW_NeedleDown", true, 1);
    window("PW_NeedleDown", true);
    EXPECT_EQ(state(), Qdl::NeedleDown);
    EXPECT_EQ(reports.reports.back(), "started");
}

TEST_F(UpperShaftControlQuindarel, AStopEndsWithTheNeedleUpAlsoWhenItStandsThereAlready)
{
    sensor(0);
    struct Case {
        const char* what;
        bool softStopFirst; // the needle is up already when the stop comes
    };
    for (const Case c : {Case{"stop while down", false}, Case{"stop while soft-stopped up", true}}) {
        SCOPED_TRACE(c.what);
        startToNeedleDown();
        if (c.softStopFirst) {
            onOwner([this] { control->stopAtNeedleTop(true); });
            window("PW_NeedleUp", true);
            ASSERT_EQ(state(), Qdl::NeedleUp);
        }
        onOwner([this] { control->stopAtNeedleTop(false); });
        ASSERT_EQ(state(), Qdl::PosStop);
        expectLastMove("PW_NeedleUp", false, 1);
        if (c.softStopFirst) {
            // Standing in the window, the drive answers finished without a move and no window
            // report follows: that answer counts as the window reached.
            result(0);
        } else {
            result(1);
            result(0, 0);
            EXPECT_EQ(state(), Qdl::PosStop) << "a finished move that ran waits for its window report";
            window("PW_NeedleUp", true);
        }
        ASSERT_EQ(state(), Qdl::Stop);
        expectLastMove("PW_NeedleUp", false, 0);
        EXPECT_EQ(reports.reports.back(), "stopped");
        EXPECT_EQ(lastAnswer(), 0);
    }
}

TEST_F(UpperShaftControlQuindarel, ASoftStopDuringTheChecksWaitsForTheNextFulfilledResult)
{
    sensor(0);
    sensor(1);
    onOwner([this] { control->stopAtNeedleTop(true); });
    ASSERT_EQ(state(), Qdl::WaitCondSoft);
    onOwner([this] { control->stopAtNeedleTop(false); });
    EXPECT_EQ(state(), Qdl::WaitCondSoft) << "a stop during the checks is dropped";
    EXPECT_EQ(moveCount(), 0u);
    conditions(Qdl::kInitialCheck, true);
    ASSERT_EQ(state(), Qdl::PosNeedleUp);
    expectLastMove("PW_NeedleUp", true, 1);
    // The needle stood up already: the drive's answer without a move reaches NeedleUp.
    result(0);
    EXPECT_EQ(state(), Qdl::NeedleUp);
    EXPECT_EQ(reports.reports.back(), "softStopped");
}

TEST_F(UpperShaftControlQuindarel, AViolatedRunConditionEndsTheCycleWithTheNeedleUp)
{
    sensor(0);
    startToNeedleDown();
    const std::size_t answersBefore = answers().size();
    conditions("USC_Default", false);
    EXPECT_EQ(state(), Qdl::Stop);
    expectLastMove("PW_NeedleUp", false, 1);
    // Result 0 on leaving Moving and again on entering Stop.
    EXPECT_EQ(answers().size(), answersBefore + 2);
    EXPECT_EQ(reports.reports.back(), "stopped");
}

} // namespace
