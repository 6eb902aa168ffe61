// The start interlocks of the position controller: disabled starts and the answers to disable
// requests, the upper-shaft safety request and its soft-stop hold, and the announcement of a start
// that other components confirm, deny, answer late or never.
#include "drives/UMS/CDisableStartManager.h"
#include "drives/UMS/tests/PositionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using positiontest::Lines;
using positiontest::StartListener;

class StartInterlocks : public positiontest::PositionFixture {
protected:
    void disable(bool set)
    {
        sendOther([&] { orderer->CMsgUMSDisableStartSender::send(set); });
        settle();
    }
    void safetyActive(bool active)
    {
        sendOther([&] { orderer->CMsgUSSStateSender::send(active); });
        settle();
    }
    void makeListener(StartListener::Answer answer)
    {
        sendOther([&] {
            listener = std::make_unique<StartListener>(answer);
            listener->activate();
        });
    }
    // The lines of the given kind ("disable", "uss", "result") among the answers.
    Lines answers(const std::string& kind)
    {
        Lines found;
        for (const std::string& line : orderer->take()) {
            if (line.rfind(kind, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
};

TEST_F(StartInterlocks, ADisableRequestIsAnsweredWithWhetherAMoveIsUnderWay)
{
    makeDrive(100);
    disable(true);
    EXPECT_EQ(answers("disable"), (Lines{"disable 0"})) << "waiting for a command";
    const std::int32_t refused = order("T_Mid", 1, 0, 300);
    EXPECT_EQ(answers("result"), (Lines{result(refused, -1, 0, 4)})) << "no handshake, no start";
    disable(false);
    EXPECT_EQ(answers("disable"), Lines{}) << "a release is not answered";
    disable(true);
    EXPECT_EQ(answers("disable"), (Lines{"disable 0"})) << "the refused order left the drive idle";
    disable(false);

    const std::int32_t id = start("T_Mid", 1, 0, 300);
    EXPECT_EQ(answers("result"), (Lines{result(id, 1, -1, 0)})) << "the next order starts normally";
    disable(true);
    EXPECT_EQ(answers("disable"), (Lines{"disable 1"})) << "during the move";
    turnTo(60, 100);
    EXPECT_EQ(answers("result"), (Lines{result(id, 0, -1, 0)})) << "the move under way ends as ordered";
    disable(true);
    EXPECT_EQ(answers("disable"), (Lines{"disable 0"}));
}

TEST_F(StartInterlocks, TheSafetyIsRequestedForAMoveAndHeldAfterASoftStop)
{
    makeDrive(100);
    orderer->take();
    const std::int32_t first = start("T_Mid", 1, 0, 300, true);
    turnTo(60, 100);
    EXPECT_EQ(answers(""), (Lines{"uss 1", result(first, 1, -1, 0), "drive 1", "drive 0", result(first, 0, -1, 5)}))
        << "a soft stop keeps the request";
    placeShaft(100);
    const std::int32_t second = start("T_Mid", 1, 0, 300);
    turnTo(60, 100);
    EXPECT_EQ(answers(""), (Lines{result(second, 1, -1, 0), "drive 1", "drive 0", result(second, 0, -1, 0), "uss 0"}))
        << "the next order without a soft stop releases it at its end";

    placeShaft(100);
    start("T_Mid", 1, 0, 300, true);
    turnTo(60, 100);
    placeShaft(100);
    orderer->take();
    safetyActive(false);
    const std::int32_t refused = order("T_Mid", 1, 0, 300);
    const std::int32_t again = order("T_Mid", 1, 0, 300);
    EXPECT_EQ(answers(""), (Lines{"uss 0", result(refused, -1, -1, 5), result(again, -1, -1, 5)}))
        << "an inactive safety circuit refuses every move; the request is withdrawn once";
    const std::int32_t stop = order("STOP", 0, 0, 0);
    EXPECT_EQ(answers("result"), (Lines{result(stop, 0, 0, 0)})) << "an order without a move needs no safety";
}

TEST_F(StartInterlocks, TheAnnouncedStartWaitsForTheOtherComponents)
{
    makeDrive(100);
    makeListener(StartListener::Answer::deny);
    const std::int32_t denied = order("T_Mid", 1, 0, 300, true);
    EXPECT_EQ(answers("result"), (Lines{result(denied, 0, -1, 5)})) << "a denied start ends as a finished one";
    EXPECT_EQ(state(), "waitForCommand");

    sendOther([&] { listener.reset(); });
    makeListener(StartListener::Answer::silent);
    const std::int32_t waiting = order("T_Mid", 1, 0, 300);
    advance(1000);
    EXPECT_EQ(state(), "waitForImmediatelyBeforeStart") << "no time-out guards the answer";
    EXPECT_EQ(answers("result"), Lines{});

    const std::int32_t stop = order("STOP", 0, 0, 0);
    EXPECT_EQ(answers("result"), (Lines{result(waiting, -1, -1, 3), result(stop, 0, 0, 0)}));
    sendOther([&] { listener->confirm(); });
    settle();
    advance(2);
    EXPECT_EQ(state(), "waitForCommand") << "the late answer is dropped";
    EXPECT_EQ(answers("result"), Lines{});
    EXPECT_EQ(countLines("onSetSpeed: 300"), 0u);
}

} // namespace
