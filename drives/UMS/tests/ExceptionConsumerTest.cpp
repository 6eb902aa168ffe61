// The exception procedure of the position controller: a severe exception during a move slows it to
// the exception speed until the shaft passes "UMS_ExceptionStop" slowly enough, at once when it
// stands there; one during the start limits the move to the exception speed; a blocked drive
// stops at once; information exceptions and other condition sets change nothing; an unfulfilled
// condition set "UMS" refuses orders.
#include "drives/UMS/CExceptionConsumer.h"
#include "drives/UMS/tests/PositionTestSupport.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"

#include <gtest/gtest.h>

namespace {

using positiontest::Lines;
using positiontest::StartListener;

class ExceptionConsumer : public positiontest::PositionFixture {
protected:
    // Hands the exception to the consumer on its thread, as its handler automaton does.
    void report(EXMI::IException* exception)
    {
        exception->addRef();
        onDrive([&] { exception->accept(controller->getExceptionConsumer()); });
        exception->release();
        settle();
    }
    void reportSevere(std::int32_t severity = 1) { report(new EXMI::CKVD_DataNotFound("test", severity, 0)); }
    std::string consumerState()
    {
        std::string name;
        onDrive([&] { name = controller->getExceptionConsumer()->getStateName(); });
        return name;
    }
    bool exceptionActive()
    {
        bool active = false;
        onDrive([&] { active = controller->getExceptionConsumer()->isExceptionActive(); });
        return active;
    }
    void conditionSet(const std::string& name, bool ok)
    {
        sendOther([&] { orderer->CMsgCCVConditionSetResultSender::send(name, ok); });
        settle();
    }
};

TEST_F(ExceptionConsumer, ASevereExceptionEndsTheMoveAtTheStopWindowPassedSlowly)
{
    // UMS_ExceptionStop is 132..12; the exception speed 100.
    makeDrive(30);
    const std::int32_t id = start("T_Mid", 1, 3, 600);
    results();
    speeds();
    EXPECT_EQ(consumerState(), "init");
    reportSevere();
    EXPECT_EQ(state(), "exception");
    EXPECT_TRUE(exceptionActive());
    EXPECT_EQ(speeds(), (Lines{"100/0"}));
    turnTo(132, 151); // too fast for the stop: at most 100 + 50
    EXPECT_EQ(state(), "exception");
    turnTo(13, 150); // the exit, slowly enough
    EXPECT_EQ(results(), (Lines{result(id, -1, 1, 6)}));
    EXPECT_EQ(state(), "waitForCommand");
    EXPECT_EQ(consumerState(), "inActive");
    EXPECT_FALSE(exceptionActive());

    const std::int32_t next = start("", 1, 0, 600);
    EXPECT_EQ(results(), (Lines{result(next, 1, 2147483647, 0)}));
    EXPECT_EQ(speeds(), (Lines{"0/0", "600/0"})) << "the next move is not limited";
}

TEST_F(ExceptionConsumer, ASevereExceptionWithTheShaftInTheStopWindowAbortsAtOnce)
{
    makeDrive(140);
    const std::int32_t id = start("", 1, 0, 600);
    results();
    reportSevere(2);
    EXPECT_EQ(results(), (Lines{result(id, -1, 2147483647, 6)}));
    EXPECT_EQ(state(), "waitForCommand");
    EXPECT_EQ(consumerState(), "inActive") << "the stop from within the consumer deactivated it";
    EXPECT_FALSE(exceptionActive());
}

TEST_F(ExceptionConsumer, ABlockedDriveStopsTheMoveWithoutTheExceptionSpeed)
{
    makeDrive(30);
    const std::int32_t id = start("T_Mid", 1, 0, 600);
    results();
    speeds();
    report(new EXMI::CKVD_MainDriveBlocked("No Position Change"));
    EXPECT_EQ(results(), (Lines{result(id, -1, -1, 6)}));
    EXPECT_EQ(speeds(), (Lines{"0/0"}));
}

TEST_F(ExceptionConsumer, AnExceptionDuringTheStartLimitsTheMoveToTheExceptionSpeed)
{
    makeDrive(30);
    sendOther([&] {
        listener = std::make_unique<StartListener>(StartListener::Answer::silent);
        listener->activate();
    });
    const std::int32_t id = order("T_Mid", 1, 3, 600);
    reportSevere();
    EXPECT_EQ(state(), "waitForImmediatelyBeforeStart") << "the controller does not take it there";
    EXPECT_EQ(consumerState(), "waitPosition");
    speeds();
    sendOther([&] { listener->confirm(); });
    settle();
    advance(1);
    EXPECT_EQ(results(), (Lines{result(id, 1, 2, 0)}));
    EXPECT_EQ(speeds(), (Lines{"100/0"}));
    EXPECT_EQ(state(), "waitForWindowReached");
    turnTo(132, 120); // through T_Mid, whose exit counts a pass, into the stop window
    EXPECT_EQ(results(), (Lines{result(id, -1, 1, 6)})) << "the first slow passage ends it";
}

TEST_F(ExceptionConsumer, InformationAndOtherConditionSetsChangeNothing)
{
    makeDrive(30);
    const std::int32_t id = start("T_Mid", 1, 0, 600);
    results();
    speeds();
    reportSevere(0);
    conditionSet("OTHER", false);
    EXPECT_EQ(state(), "waitForWindowReached");
    EXPECT_EQ(consumerState(), "init");
    EXPECT_EQ(speeds(), Lines{});
    turnTo(60, 100);
    EXPECT_EQ(results(), (Lines{result(id, 0, -1, 0)}));
    const std::int32_t next = start("PW_NeedleDown", 1, 0, 600);
    EXPECT_EQ(results(), (Lines{result(next, 1, -1, 0)})) << "the other set left the conditions fulfilled";
}

TEST_F(ExceptionConsumer, OrdersAreRefusedWhileTheDrivesConditionsAreNotFulfilled)
{
    makeDrive(30);
    conditionSet("UMS", false);
    const std::int32_t first = order("T_Mid", 1, 0, 600, true);
    const std::int32_t second = order("", 1, 0, 600);
    EXPECT_EQ(orderer->take(), (Lines{"uss 1", result(first, -1, -1, 6), result(second, -1, 2147483647, 6), "uss 0"}))
        << "a soft-stop order's request stays, as after a soft stop, until an order without one is refused";
    EXPECT_EQ(countLines("Main Motor Blocked: No Position Change"), 2u) << "each refusal reports the blocked drive";
    conditionSet("UMS", true);
    const std::int32_t third = start("T_Mid", 1, 0, 600);
    EXPECT_EQ(results(), (Lines{result(third, 1, -1, 0)}));
}

} // namespace
