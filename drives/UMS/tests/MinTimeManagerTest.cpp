// The minimum-time manager with the position controller: the maximum speed the active windows'
// minimum times allow (never below MinSpeed 70), temporary stops in windows that would need less,
// and the start wait for the windows the shaft stands in, refused after TimeoutMs and cancelled by
// a new order.
#include "drives/UMS/tests/PositionTestSupport.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

namespace {

using positiontest::Lines;

// The minimum times (µs, as asked for: the windows add 2300) that give a window of 9 increments
// these limits: 54 000 000 / (144 × time) × 10 rpm.
constexpr std::uint32_t kTimeFor300 = 12500 - 2300;
constexpr std::uint32_t kTimeFor150 = 25000 - 2300;
constexpr std::uint32_t kTimeFor50 = 75000 - 2300;

class MinTimeManager : public positiontest::PositionFixture {
protected:
    std::pair<std::int32_t, bool> windowLimit()
    {
        std::pair<std::int32_t, bool> limit;
        onDrive([&] { limit = {controller->getWindowControlMaxSpeed(), controller->isBrakeOnSlowDown()}; });
        return limit;
    }
    void publishSpeedLimit(std::int32_t rpm)
    {
        sendOther([&] {
            orderer->PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
                PARI::ParameterConstPtr(new PARI::CParameter(49, PARI::VariantPtr(new PARI::CVariant(rpm)))));
        });
        settle();
    }
};

TEST_F(MinTimeManager, WithoutWindowsNothingButThePublishedSpeedLimitHolds)
{
    makeDrive(100);
    onDrive([&] { minTime->resetTempStop(); });
    EXPECT_EQ(windowLimit(), std::make_pair(2147483647, true));
    EXPECT_EQ(countLines("KVD_SPEED_LIMIT not published"), 1u) << "a Warning, and no limit";
    publishSpeedLimit(1100);
    onDrive([&] { minTime->resetTempStop(); });
    EXPECT_EQ(windowLimit(), std::make_pair(1100, true));
}

TEST_F(MinTimeManager, TheLowestWindowLimitHoldsWithThatWindowsBrake)
{
    makeDrive(100);
    listen("PW_NeedleDown");
    listen("USC_NeedleStopTop");
    setMinTime("PW_NeedleDown", kTimeFor300, true);
    EXPECT_EQ(windowLimit(), std::make_pair(300, true));
    setMinTime("USC_NeedleStopTop", kTimeFor150, false);
    EXPECT_EQ(windowLimit(), std::make_pair(150, false));
    setMinTime("USC_NeedleStopTop", 0, true);
    EXPECT_EQ(windowLimit(), std::make_pair(300, true)) << "a window without a minimum time limits nothing";

    const std::int32_t id = start("", 1, 0, 800);
    EXPECT_EQ(results(), (Lines{result(id, 1, 2147483647, 0)}));
    speeds();
    setMinTime("USC_NeedleStopTop", kTimeFor150, true);
    EXPECT_EQ(speeds(), (Lines{"150/0"})) << "a running move slows at once, braking as the window asks";
}

TEST_F(MinTimeManager, AWindowNeedingLessThanMinSpeedStopsTheShaftThereForItsTime)
{
    makeDrive(100);
    listen("PW_NeedleDown");
    setMinTime("PW_NeedleDown", kTimeFor50, true);
    std::size_t stops = 0;
    onDrive([&] { stops = minTime->getTempStopCount(); });
    EXPECT_EQ(stops, 1u);
    EXPECT_EQ(windowLimit().first, 70) << "never below MinSpeed";

    start("", 1, 0, 400);
    speeds();
    turnTo(68, 70);
    EXPECT_EQ(windowLimit(), std::make_pair(0, true)) << "held in the window";
    EXPECT_EQ(speeds(), (Lines{"0/0"}));
    std::uint32_t ticks = 0;
    while (ticks < 20 && windowLimit().first == 0) {
        advance(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 7u) << "for 75 ms, which the message timer counts in whole ticks of 10 ms";
    EXPECT_EQ(windowLimit().first, 70);
    EXPECT_EQ(speeds(), (Lines{"70/20"})) << "and let go";

    setMinTime("PW_NeedleDown", kTimeFor300, true);
    onDrive([&] { stops = minTime->getTempStopCount(); });
    EXPECT_EQ(stops, 0u) << "a time the shaft can keep ends the temporary stop";
    EXPECT_EQ(windowLimit().first, 300);
}

// A limit of 0 rpm asks for a window that lasts 2147 s, longer than a message timer runs: the stop
// holds for the longest a timer runs instead of stopping the program, and a new limit lets go.
TEST_F(MinTimeManager, AStandstillLimitStopsTheShaftInItsWindowUntilANewLimitComes)
{
    makeDrive(100);
    listen("PW_NeedleDown");
    onDrive([&] { receivers.front()->setWindowMaxSpeed("PW_NeedleDown", 0, true); });
    start("", 1, 0, 400);
    turnTo(68, 70);
    EXPECT_EQ(windowLimit(), std::make_pair(0, true)) << "held in the window";
    advance(100);
    EXPECT_EQ(windowLimit().first, 0) << "still held a second later";
    setMinTime("PW_NeedleDown", kTimeFor300, true);
    EXPECT_EQ(windowLimit().first, 300);
}

TEST_F(MinTimeManager, OfTwoTemporaryStopsOneHoldingKeepsTheShaftStopped)
{
    makeDrive(100);
    listen("PW_NeedleDown");
    listen("T_Mid");
    setMinTime("PW_NeedleDown", kTimeFor50, true);
    setMinTime("T_Mid", 20 * 75000, true); // 1.5 s
    start("", 1, 0, 400);
    turnTo(62, 70); // into T_Mid
    EXPECT_EQ(windowLimit().first, 0);
    turnTo(68, 70); // into PW_NeedleDown as well
    advance(8);     // PW_NeedleDown's time has passed
    EXPECT_EQ(windowLimit().first, 0) << "T_Mid still holds";
    advance(150);
    EXPECT_EQ(windowLimit().first, 70) << "both let go: the window limits apply again";
}

TEST_F(MinTimeManager, AStartWaitsForTheLongestMinimumTimeOfTheWindowsTheShaftStandsIn)
{
    struct Case {
        std::int32_t position;
        std::uint32_t ticks; // of 10 ms until the start is accepted
    };
    // PW_NeedleDown (68..76) keeps 12 500 µs: 13 ms, taken upward.
    const Case cases[] = {{72, 2}, {100, 1}};
    makeDrive(100);
    listen("PW_NeedleDown");
    setMinTime("PW_NeedleDown", kTimeFor300, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        encoder.place(c.position);
        encoder.sync();
        settle();
        order("T_Mid", 1, 0, 300);
        std::uint32_t ticks = 0;
        while (ticks < 5 && results().empty()) {
            advance(1);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        std::uint32_t wait = 0;
        onDrive([&] { wait = minTime->getWaitTime(); });
        EXPECT_EQ(wait, c.position == 72 ? 13u : 0u);
        order("STOP", 0, 0, 0);
        results();
    }
}

TEST_F(MinTimeManager, AWaitThatNeverEndsIsRefusedAndACancelledStartSendsNothing)
{
    makeDrive(72);
    listen("PW_NeedleDown");
    setMinTime("PW_NeedleDown", 6000000, true); // 6 s, longer than TimeoutMs
    const std::int32_t refused = order("T_Mid", 1, 0, 300);
    advance(499);
    EXPECT_EQ(results(), Lines{});
    advance(1);
    EXPECT_EQ(results(), (Lines{result(refused, -1, -1, 4)}));
    EXPECT_EQ(state(), "waitForCommand");

    const std::int32_t cancelled = order("T_Mid", 1, 0, 300);
    const std::int32_t stop = order("STOP", 0, 0, 0);
    EXPECT_EQ(results(), (Lines{result(cancelled, -1, -1, 3), result(stop, 0, 0, 0)}));
    advance(600);
    EXPECT_EQ(results(), Lines{}) << "nothing reaches the controller";
    std::string minTimeState;
    onDrive([&] { minTimeState = minTime->getStateName(); });
    EXPECT_EQ(minTimeState, "waitForStart");
}

TEST_F(MinTimeManager, AnOrderArrivingInTheTickThatEndsTheWaitIsTheOneThatStarts)
{
    makeDrive(100);
    const std::int32_t first = order("T_Mid", 1, 0, 300);
    speeds();
    std::uint32_t second = 0;
    sendOther([&] { second = orderer->CMsgUMSMoveToWindowSender::send("", false, 1, 0, 500); });
    tick(1); // the wait of 0 ms ends in the same tick
    settle();
    EXPECT_EQ(results(),
              (Lines{result(first, -1, -1, 3), result(static_cast<std::int32_t>(second), 1, 2147483647, 0)}));
    EXPECT_EQ(speeds(), (Lines{"500/0"}));
    EXPECT_EQ(state(), "waitForWindowReached");
}

} // namespace
