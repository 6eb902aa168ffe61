// The position controller on the manual tick: orders answered at once, endless runs, passes
// through the window and the last approach under the speed-distance table, the shorter way, new
// orders during a start or a move, and the limits "Speed" and "Acceleration".
#include "drives/UMS/CSpeedDistanceManager.h"
#include "drives/UMS/tests/PositionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using positiontest::Lines;

// Each test that moves the shaft builds the drive with makeDrive, sends orders from a second
// thread and compares two records: the answers the orderer heard and the speed requests found in
// the drive's trace. Reading empties both, as results() takes the lines away and speeds()
// remembers how far it has read, so a bare call to either drops what an earlier step left behind.
// order() sends and lets the messages run out, which is enough for an order that needs no move or
// comes during one. From rest the move begins only after a further tick of 10 ms, which start()
// adds.
class PositionController : public positiontest::PositionFixture {};

TEST_F(PositionController, OrdersThatNeedNoMoveAreAnsweredAtOnceWithoutStartingTheDrive)
{
    // The expected Left shows how Rotations is counted for a window: Direction 1 takes one off, so
    // 0 becomes -1, while Direction 0 keeps the number, so 3 stays 3. In these cases a soft stop
    // shows only in the Reason, 5 instead of 0.
    struct Case {
        const char* window;
        std::int32_t direction;
        std::uint32_t rotations;
        bool softStop;
        std::int32_t left;
        std::int32_t reason;
    };
    // The shaft stands at 72, inside PW_NeedleDown (68..76).
    const Case cases[] = {
        {"STOP", 0, 0, false, 0, 0},           {"STOP", 1, 0, true, 0, 5},
        {"PW_NeedleDown", 0, 0, false, 0, 0},  // the shorter way: there already
        {"PW_NeedleDown", 1, 0, false, -1, 0}, // the last approach: there already
        {"PW_NeedleDown", 0, 3, true, 3, 5},
    };
    makeDrive(72);
    speeds();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.direction) + " " + std::to_string(c.rotations));
        const std::int32_t id = order(c.window, c.direction, c.rotations, 300, c.softStop);
        EXPECT_EQ(results(), (Lines{result(id, 0, c.left, c.reason)}));
        EXPECT_EQ(state(), "waitForCommand");
        EXPECT_EQ(speeds(), Lines{}) << "the drive gets no start";
        // Two more ticks would bring out a start still pending, and with it a second answer.
        advance(2);
        EXPECT_EQ(results(), Lines{});
    }
}

TEST_F(PositionController, AnOrderWithoutWindowRunsEndlesslyWithItsRotationsAsRamp)
{
    makeDrive(100);
    speeds();
    const std::int32_t id = start("", 0, 30, 400);
    EXPECT_EQ(results(), (Lines{result(id, 1, 2147483647, 0)}));
    EXPECT_EQ(speeds(), (Lines{"400/30"}));
    EXPECT_EQ(state(), "waitForWindowReached");
    // Three whole revolutions lead the shaft through the position of every window, so a stop at
    // any of them would show as a result.
    turn(144 * 3, 400);
    EXPECT_EQ(results(), Lines{}) << "no window ends it";

    const std::int32_t stop = order("STOP", 0, 0, 0);
    // One order brings two answers, in this sequence: the running order ends with State -1 and
    // Reason 3, then the new one gets its own.
    EXPECT_EQ(results(), (Lines{result(id, -1, 2147483647, 3), result(stop, 0, 0, 0)}));
    EXPECT_EQ(speeds(), (Lines{"0/0"}));
    EXPECT_EQ(state(), "waitForCommand");
}

TEST_F(PositionController, RotationsCountThePassesAndTheLastApproachFollowsTheTable)
{
    // T_Mid is 60..69: 10 increments, the table allows 20 + 20 * distance rpm.
    makeDrive(100);
    speeds();
    const std::int32_t id = start("T_Mid", 1, 2, 300);
    EXPECT_EQ(results(), (Lines{result(id, 1, 1, 0)})) << "the count starts at 1";
    EXPECT_EQ(speeds(), (Lines{"300/0"}));
    turnTo(60, 300);
    EXPECT_EQ(state(), "waitForWindowReached") << "the first entry passes";
    // 70 is the first increment behind the window. The distance is then taken as the window's 10
    // increments, giving 20 + 20 * 10 = 220 rpm, which is below the 300 ordered and so replaces
    // it.
    turnTo(70, 300);
    EXPECT_EQ(speeds(), (Lines{"220/0"})) << "the exit starts the last approach: the table at the window's size";
    turnTo(60, 200);
    EXPECT_EQ(results(), (Lines{result(id, 0, 0, 0)})) << "200 rpm at 9 increments to go: stopped";
    EXPECT_EQ(speeds(), (Lines{"0/0"}));
    EXPECT_EQ(state(), "waitForCommand");
}

TEST_F(PositionController, TheLastEntryTestsTheSpeedOnlyWhenItIsTheApproachOfTheTable)
{
    struct Case {
        const char* name;
        std::int32_t direction;
        std::uint32_t rotations;
        std::int32_t measured;
        std::uint32_t entries; // entries until the stop
        std::int32_t left;
    };
    // T_Mid is 60..69: an entry leaves 9 increments, where the table allows 200 rpm. From 50 the
    // shorter way is forward. Direction 0 keeps the order's Rotations: 0 is the last approach.
    const Case cases[] = {
        {"Direction 1, Rotations 0 stops on the first entry without the speed test", 1, 0, 1000, 1, -1},
        {"Direction 1, Rotations 1 at a speed under the table stops on the next entry", 1, 1, 200, 1, 0},
        {"Direction 1, Rotations 1 too fast turns once more", 1, 1, 201, 2, -1},
        {"Direction 0, Rotations 0 at a speed under the table stops on the first entry", 0, 0, 200, 1, 0},
        {"Direction 0, Rotations 0 too fast turns once more", 0, 0, 201, 2, -1},
        {"Direction 0, Rotations 1 passes the window once", 0, 1, 200, 2, 0},
    };
    makeDrive(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ends with the shaft at 60, inside T_Mid, where an order can be answered
        // without a move. Starting again from 50 makes the first crossing an entry.
        placeShaft(50);
        const std::int32_t id = start("T_Mid", c.direction, c.rotations, 300);
        results();
        std::uint32_t entries = 0;
        // The bound of 3 lies above the highest expected count of 2, so a move that doesn't stop
        // fails the comparison below instead of looping forever.
        while (entries < 3 && state() != "waitForCommand") {
            // Halting at 59 lets the exit from the previous round be handled before the next entry
            // is reported. The single step then puts the shaft at 60, 9 increments before the end.
            turnTo(59, c.measured);
            turn(1, c.measured);
            ++entries;
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(results(), (Lines{result(id, 0, c.left, 0)}));
    }
    // The trace is counted over all cases: the three that end with Left -1 stop this way, without
    // a test of the speed. Those ending with 0 stop because 200 rpm is within the table.
    EXPECT_EQ(countLines("stop because rotations-1"), 3u);
}

TEST_F(PositionController, DirectionZeroTakesTheShorterWayAndATieGoesForward)
{
    // Forward the distance runs to the window's lower edge, backward to its upper one, both modulo
    // 144. From 143 that is 68 - 143 + 144 = 69 forward and 143 - 76 = 67 back, so the shaft turns
    // backward.
    struct Case {
        std::int32_t position;
        const char* request;
    };
    // PW_NeedleDown is 68..76 on 144 increments; Rotations 0 is the last approach, which the
    // table limits to 200 rpm for the window's 9 increments.
    const Case cases[] = {
        {60, "200/0"},  // forth 8, back 128
        {80, "-200/0"}, // forth 132, back 4
        {0, "200/0"},   // forth 68, back 68
        {143, "-200/0"} // forth 69, back 67
    };
    makeDrive(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        encoder.place(c.position);
        speeds();
        start("PW_NeedleDown", 0, 0, 300);
        EXPECT_EQ(speeds(), (Lines{c.request}));
        std::int32_t commanded = 0;
        onDrive([&] { commanded = windows->getCommandedSpeed(); });
        EXPECT_EQ(commanded, 200) << "the windows get the speed without its sign";
        // The move has to end here, or the next case would be an order during a move instead of a
        // start from rest.
        order("STOP", 0, 0, 0);
        ASSERT_EQ(state(), "waitForCommand");
    }
}

TEST_F(PositionController, ANewOrderDuringAMoveAnswersTheOldOneAndGoesOnOrStops)
{
    makeDrive(100);
    const std::int32_t first = start("", 1, 0, 400);
    results();
    speeds();
    const std::int32_t second = order("T_Mid", 1, 3, 500);
    // Rotations 3 in Direction 1 leaves 2. The new speed is requested without a tick in between,
    // as the drive is already running.
    EXPECT_EQ(results(), (Lines{result(first, -1, 2147483647, 3), result(second, 1, 2, 0)}));
    EXPECT_EQ(speeds(), (Lines{"500/0"}));
    EXPECT_EQ(state(), "waitForWindowReached");

    turnTo(65, 150); // inside T_Mid, slow enough for the table (4 to go: 100 rpm)
    speed.value = 100;
    const std::int32_t third = order("T_Mid", 1, 0, 300);
    // The second order still reports 2 after the entry at 60, since the shaft has not left the
    // window yet.
    EXPECT_EQ(results(), (Lines{result(second, -1, 2, 3), result(third, 0, -1, 0)}))
        << "in the window, slow enough: stopped";
    EXPECT_EQ(state(), "waitForCommand");

    const std::int32_t fourth = start("", 1, 0, 400);
    // The shaft still stands at 65, so this turns it by 0 increments and only sets the measured
    // speed.
    turnTo(65, 400);
    speed.value = 400;
    results();
    const std::int32_t fifth = order("T_Mid", 1, 0, 300);
    // At 65 the table allows 100 rpm and 400 is measured, so the order goes on. Its Left is
    // already -1, which makes the next entry stop it.
    EXPECT_EQ(results(), (Lines{result(fourth, -1, 2147483647, 3), result(fifth, 1, -1, 0)}))
        << "in the window too fast: one more turn";
    EXPECT_EQ(state(), "waitForWindowReached");
    turnTo(60, 100);
    EXPECT_EQ(results(), (Lines{result(fifth, 0, -1, 0)}));
}

TEST_F(PositionController, TheSpeedLimitSlowsARunningMoveAtOnceAndTheAccelerationLimitTheNextChange)
{
    makeDrive(100);
    start("", 1, 0, 800);
    speeds();
    sendOther([&] { orderer->CMsgCCVLimitSender::send("Speed", 500.0, true, false); });
    settle();
    EXPECT_EQ(speeds(), Lines{}) << "a minimum limit is not the speed limit";
    // The last argument selects the maximum and the one before it puts the limit in force, or
    // withdraws it when false. The fraction doesn't reach the drive: 500.4 is requested as 500.
    sendOther([&] { orderer->CMsgCCVLimitSender::send("Speed", 500.4, true, true); });
    settle();
    EXPECT_EQ(speeds(), (Lines{"500/1"})) << "slowed at once, without active braking";

    sendOther([&] { orderer->CMsgCCVLimitSender::send("Acceleration", 40.0, true, true); });
    settle();
    EXPECT_EQ(speeds(), Lines{}) << "the acceleration limit waits for the next change";
    sendOther([&] { orderer->CMsgCCVLimitSender::send("Speed", 0.0, false, true); });
    settle();
    EXPECT_EQ(speeds(), (Lines{"800/20"})) << "the limit withdrawn: accelerating with MinTimeAcc";
    order("", 1, 0, 300);
    order("", 1, 0, 900);
    // Slowing to 300 keeps the order's own ramp of 0. Only the rise to 900 takes the 40.
    EXPECT_EQ(speeds(), (Lines{"300/0", "900/40"})) << "an acceleration takes the acceleration limit as ramp";
}

TEST_F(PositionController, TheTableAllowsAnySpeedBeyondItsEnd)
{
    onDrive([] {});
    UMS::CPositionController::CSpeedDistanceManager table;
    ASSERT_TRUE(cmditest::readScriptForm(
        table,
        "<root><UMS_CSpeedDistanceManager><MaxSpeed><e>5 </e><e>7 </e></MaxSpeed></UMS_CSpeedDistanceManager></root>"));
    // The distance is the index into the table, so two entries cover 0 and 1. From 2 on the result
    // is the largest 32-bit signed value, not the last entry's 7.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 5}, {1, 7}, {2, 2147483647}, {144, 2147483647}};
    for (const auto& [distance, speed] : cases) {
        EXPECT_EQ(table.getMaxSpeed(distance), speed) << distance;
    }
}

TEST_F(PositionController, AnEntryReadPastZeroInAWrappingWindowCountsTheDistanceToItsStop)
{
    // USC_NeedleStopTop is 140..4: the entry is read at 2, 2 increments before the stop (60 rpm).
    makeDrive(100);
    const std::int32_t id = start("USC_NeedleStopTop", 1, 0, 300);
    results();
    turnTo(139, 300);
    // These steps are done by hand because turn() settles at its end, and the entry would then be
    // handled with the shaft still at 140, 8 increments before the stop instead of 2.
    speed.value = 60;
    abDirection.value = 1;
    encoder.turn(1);  // the entry edge at 140, reported
    encoder.place(2); // and the shaft has gone on when it is handled
    settle();
    EXPECT_EQ(results(), (Lines{result(id, 0, -1, 0)}));
    EXPECT_EQ(countLines("distance calculation wrong"), 0u);
}

TEST_F(PositionController, AnOrderForAnUnknownWindowIsRefused)
{
    makeDrive(100);
    const std::int32_t id = order("NoSuchWindow", 1, 2, 300);
    // A refusal returns the Rotations as ordered, 2, without the one that Direction 1 takes off an
    // accepted order.
    EXPECT_EQ(results(), (Lines{result(id, -1, 2, 4)}));
    EXPECT_EQ(state(), "waitForCommand");
    EXPECT_EQ(countLines("Unknown Window: NoSuchWindow"), 1u);
}

TEST_F(PositionController, TheCommandTimeOutIsFiveTimesTheConfiguredOneAndEndsNothing)
{
    makeDrive(100, positiontest::controllerConfiguration(100, 40));
    std::uint32_t timeout = 0;
    onDrive([&] { timeout = controller->getCommandTimeoutMs(); });
    EXPECT_EQ(timeout, 200u);
    std::string written;
    onDrive([&] {
        msgitest::TextWriter writer;
        writer.streamComplexType(*controller);
        written = writer.text;
    });
    // The file must keep 40 and not the effective 200, or writing and reading it again would
    // multiply the time by five once more.
    EXPECT_NE(written.find(" TimeoutMs=40"), std::string::npos) << "written back as configured: " << written;
    start("T_Mid", 1, 0, 300);
    results();
    // 30 ticks are 300 ms, well past the 200 ms after which the time runs out.
    advance(30);
    EXPECT_EQ(state(), "waitForWindowReached") << "the expiry raises nothing";
    EXPECT_EQ(results(), Lines{});
}

} // namespace
