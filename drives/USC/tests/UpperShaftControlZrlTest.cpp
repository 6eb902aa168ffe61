// The upper-shaft controller of sewing with the stitch regulator on framework threads over the
// manual tick: the sensor's start and stop requests become orders to the regulator (CMsgASLSew),
// only the regulator's result for the order sent last ends a run, the drive is moved only for the
// kickback, and the machine-state observer follows every drive result. A drive side records what
// the controller sends and plays the sensor, the drive, the condition checks and the regulator.
#include "drives/USC/CUpperShaftControlMGR.h"
#include "drives/USC/CUpperShaftControlZRL.h"
#include "drives/USC/tests/UscModeTestSupport.h"
#include "machine/ASLI/CMsgASLSew.h"
#include "machine/ASLI/CMsgASLSewResult.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Zrl = USC::CUpperShaftControlZRL;

class UpperShaftControlZrl : public usctest::ModeFixture<Zrl> {
protected:
    void SetUp() override
    {
        ModeFixture::SetUp();
        onDrive([this] { sent->listenTo(ASLI::CMsgASLSew::getClassChannel()); });
        sensor(0);
        ASSERT_EQ(state(), Zrl::stop);
    }
    // The orders the regulator got, oldest first.
    std::vector<std::int32_t> orders() const
    {
        std::vector<std::int32_t> commands;
        for (const auto& order : sent->of<ASLI::CMsgASLSew>()) {
            commands.push_back(order->getCommand());
        }
        return commands;
    }
    std::int32_t lastOrderId() const
    {
        return static_cast<std::int32_t>(sent->of<ASLI::CMsgASLSew>().back()->getSerialNumber());
    }
    // The regulator's report of the order with the id.
    void regulatorResult(std::int32_t id, std::int32_t result = 1)
    {
        onDrive([&] { sewResults.send(result, id); });
    }
    // From stopped to sewing, started by the pedal (State 1) or the key (State 2).
    void startSewing(std::int32_t request)
    {
        sensor(request, 40);
        conditions("USC_Default", true);
        ASSERT_EQ(state(), Zrl::speed);
        conditions("USC_Default", true); // the run set's assert is answered as the checks answer it
        ASSERT_EQ(state(), Zrl::speed);
    }

    ASLI::CMsgASLSewResult::CMsgASLSewResultSender sewResults;
};

TEST_F(UpperShaftControlZrl, StartsSayWhoStartedAndOnlyTheLatestOrdersResultEndsTheRun)
{
    EXPECT_EQ(answers().front(), 7) << "the sensor is activated with its start/stop key";
    startSewing(2);
    EXPECT_EQ(orders(), (std::vector<std::int32_t>{2})) << "a key start";
    EXPECT_EQ(sent->of<CCVI::CMsgCCVCheckAndAssertConditionSet>().back()->getConditionName(), "USC_Default");
    const std::int32_t keyStart = lastOrderId();

    // A stop of the sensor stops the regulator and answers at once; a pedal start restarts it.
    sensor(0);
    EXPECT_EQ(state(), Zrl::posMSS);
    EXPECT_EQ(lastAnswer(), 0);
    sensor(1, 40);
    EXPECT_EQ(state(), Zrl::speed);
    EXPECT_EQ(orders(), (std::vector<std::int32_t>{2, 0, 1})) << "after a key start, a stop and a pedal start: 1";
    EXPECT_EQ(lastAnswer(), 1);

    // Results of older orders, and another result than 1 for the latest, change nothing.
    regulatorResult(keyStart);
    regulatorResult(lastOrderId(), 0);
    EXPECT_EQ(state(), Zrl::speed);
    const std::size_t ignores = count<CCVI::CMsgCCVIgnoreConditionSet>();
    regulatorResult(lastOrderId());
    EXPECT_EQ(state(), Zrl::stop);
    EXPECT_EQ(lastAnswer(), 0);
    EXPECT_EQ(count<CCVI::CMsgCCVIgnoreConditionSet>(), ignores + 1) << "the run condition is released";
    EXPECT_EQ(moveCount(), 0u) << "the regulator turns the shaft";
}

TEST_F(UpperShaftControlZrl, EveryStopOfTheInterfaceAsksTheRegulatorAndWaitsForItsReport)
{
    using Stop = void (Zrl::*)(bool);
    for (Stop stop : {&Zrl::stopAtNeedleBottom, &Zrl::stopAtNeedleTop, &Zrl::stopAtPreselectedPosition}) {
        startSewing(1);
        const std::int32_t start = lastOrderId();
        onOwner([&] { (control.get()->*stop)(true); });
        EXPECT_EQ(state(), Zrl::posSWC) << "a soft stop is a stop here too";
        EXPECT_EQ(orders().back(), 0);
        regulatorResult(start);
        EXPECT_EQ(state(), Zrl::posSWC) << "the start's result after the stop was sent";
        regulatorResult(lastOrderId());
        EXPECT_EQ(state(), Zrl::stop);
    }
    // Before the start conditions are known a stop ends the start without any order.
    const std::size_t sentOrders = orders().size();
    sensor(1, 40);
    ASSERT_EQ(state(), Zrl::checkStartConditions);
    onOwner([&] { control->stopAtNeedleBottom(false); });
    EXPECT_EQ(state(), Zrl::stop);
    EXPECT_EQ(orders().size(), sentOrders);
    EXPECT_EQ(lastAnswer(), 0);
}

TEST_F(UpperShaftControlZrl, FailedConditionsStopTheStartOrTheRegulatorWithCommand3)
{
    sensor(1, 40);
    conditions("USC_Default", false);
    EXPECT_EQ(state(), Zrl::stop);
    EXPECT_EQ(lastAnswer(), 0);
    EXPECT_TRUE(orders().empty());

    startSewing(1);
    conditions("USC_Default", false);
    EXPECT_EQ(state(), Zrl::posSWC);
    EXPECT_EQ(orders().back(), 3);
    regulatorResult(lastOrderId());
    EXPECT_EQ(state(), Zrl::stop);
}

TEST_F(UpperShaftControlZrl, SpeedRequestsLimitsAndFadingHaveNoPartInThisMode)
{
    startSewing(1);
    const std::size_t answered = answers().size();
    sensor(3, 90);
    onOwner([&] {
        control->setMaxSpeed(100);
        control->startFading();
        control->stopFading();
        control->resume();
    });
    publish(USC::CUpperShaftControl::kSewSpeedLimit, 300);
    EXPECT_EQ(state(), Zrl::speed);
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_EQ(moveCount(), 0u);
    EXPECT_EQ(answers().size(), answered);
}

TEST_F(UpperShaftControlZrl, AKickbackInTheWindowChecksItsConditionsAndOutsideGoesDownAtOnce)
{
    struct Case {
        bool inWindow;
        const char* window;
    };
    // In the kickback window the needle is down: the conditions are checked, then the needle goes
    // up. Outside it the needle goes down at once.
    for (const Case c : {Case{true, "USC_NeedleStopTop"}, Case{false, "USC_NeedleStopBottom"}}) {
        SCOPED_TRACE(c.window);
        const std::size_t checks = count<CCVI::CMsgCCVCheckConditionSet>();
        sensor(6, 1);
        ASSERT_EQ(state(), Zrl::waitPos);
        sensor(6, 1);
        EXPECT_EQ(state(), Zrl::waitPos) << "a second kickback request is discarded";
        window("USC_Kickback", c.inWindow);
        if (c.inWindow) {
            ASSERT_EQ(state(), Zrl::kbCondition);
            EXPECT_EQ(count<CCVI::CMsgCCVCheckConditionSet>(), checks + 1);
            conditions("USC_Kickback", true);
        }
        ASSERT_EQ(state(), Zrl::runKickback);
        EXPECT_EQ(lastMove()->getWindowName(), c.window);
        EXPECT_FALSE(lastMove()->getSoftStop());
        result(0, 5);
        EXPECT_EQ(state(), Zrl::runKickback) << "a soft stop does not end the kickback";
        result(0);
        EXPECT_EQ(state(), Zrl::stop);
        EXPECT_EQ(lastAnswer(), 0);
    }
    // A failed kickback condition stops without a move.
    const std::size_t moves = moveCount();
    sensor(6, 0);
    window("USC_Kickback", true);
    conditions("USC_Kickback", false);
    EXPECT_EQ(state(), Zrl::stop);
    EXPECT_EQ(moveCount(), moves);
}

TEST_F(UpperShaftControlZrl, TheMachineStateFollowsDriveResultsWhateverTheirId)
{
    startSewing(1);
    struct Step {
        std::int32_t state;
        std::int32_t reason;
        std::vector<std::string> reports;
    };
    const std::vector<Step> steps = {
        {1, 0, {"started"}},
        {1, 0, {"started"}},
        {0, 5, {"started"}},
        {0, 0, {"started", "stopped"}},
        {1, 0, {"started", "stopped", "started"}},
        {-1, 2, {"started", "stopped", "started", "stopped"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        result(step.state, step.reason, 17);
        EXPECT_EQ(reports.reports, step.reports);
        EXPECT_EQ(state(), Zrl::speed) << "the regulator's moves are not the controller's";
    }
}

// The owner of the regulator's needle-stop parameter: takes its change requests.
class ZrlNeedleStopRequests : public partest::ChangeRequests {
public:
    ZrlNeedleStopRequests() : partest::ChangeRequests({Zrl::kZrlNeedleStopIsUp}) {}
    // The requested (DEFAULT) values in order.
    std::vector<bool> requested() const
    {
        std::vector<bool> values;
        for (const PARI::ParameterConstPtr& parameter : requests()) {
            values.push_back(parameter->getValue(PARI::CParameter::eDefaultLayer, true)->getBool());
        }
        return values;
    }
};

TEST_F(UpperShaftControlZrl, TheStopPositionToggleInvertsTheRegulatorsNeedleStop)
{
    std::unique_ptr<ZrlNeedleStopRequests> owner;
    onDrive([&] { owner = std::make_unique<ZrlNeedleStopRequests>(); });
    MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender toggle;
    for (const bool up : {true, false}) {
        onDrive([&] {
            published.send(PARI::ParameterConstPtr(
                new PARI::CParameter(Zrl::kZrlNeedleStopIsUp, PARI::VariantPtr(new PARI::CVariant(up)))));
        });
        onDrive([&] { toggle.send(); });
    }
    std::vector<bool> requested;
    onDrive([&] {
        requested = owner->requested();
        owner.reset();
    });
    EXPECT_EQ(requested, (std::vector<bool>{false, true}));
}

} // namespace
