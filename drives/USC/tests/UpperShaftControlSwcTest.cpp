// The sewing-mode upper-shaft controller on framework threads over the manual tick: the sensor's
// requests become drive orders under the speed limits, the condition sets gate the start, the
// needle stops at its window, and a kickback or a failed run condition takes its own way back to
// the stop. A drive side records every message the controller sends and answers as a test step.
#include "drives/USC/CUpperShaftControlMGR.h"
#include "drives/USC/CUpperShaftControlSWC.h"
#include "drives/USC/tests/UscModeTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Swc = USC::CUpperShaftControlSWC;

// The owner of the needle-stop parameter: takes its change requests.
class NeedleStopRequests : public partest::ChangeRequests {
public:
    NeedleStopRequests() : partest::ChangeRequests({USC::CUpperShaftControl::kNeedleStopIsUp}) {}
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

class UpperShaftControlSwc : public usctest::ModeFixture<Swc> {
protected:
    // The factory archive of the start-up scripts: the start, stop and kickback scripts run.
    void installScripts() override
    {
        std::filesystem::copy_file(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "startupscripts.zip",
                                   files.path() / "V" / "startupscripts.zip");
    }
    void publishLimits() override
    {
        publish(USC::CUpperShaftControl::kSewSpeedLimit, 1000);
        publish(USC::CUpperShaftControl::kKvdSpeedLimit, 1100);
    }
    // From stopped to running at the sensor's percentage, the start conditions fulfilled.
    void startRunning(std::uint32_t percent)
    {
        sensor(1, percent);
        conditions("USC_Default", true);
        ASSERT_EQ(state(), Swc::speed);
        conditions("USC_Default", true); // the run set's assert is answered as the checks answer it
        ASSERT_EQ(state(), Swc::speed);
    }
};

TEST_F(UpperShaftControlSwc, TheSensorsFirstReportDecidesWhetherTheControlEverRuns)
{
    EXPECT_EQ(lastAnswer(), 7) << "the sensor is activated with its start/stop key";
    EXPECT_EQ(state(), Swc::Init);

    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    sensor(-1);
    EXPECT_EQ(state(), Swc::MSSFailed);
    EXPECT_NE(traces.text().find("could not start MSS"), std::string::npos);
    // Nothing leaves the failed state.
    for (std::int32_t request : {0, 1, 3, 6}) {
        sensor(request, 50);
        EXPECT_EQ(state(), Swc::MSSFailed);
    }
    EXPECT_EQ(moveCount(), 0u);
}

TEST_F(UpperShaftControlSwc, ARunGoesAtThePedalSpeedAndStopsTheNeedleAtItsWindow)
{
    sensor(0);
    ASSERT_EQ(state(), Swc::stopZero);
    EXPECT_EQ(lastAnswer(), 0);

    sensor(1, 33);
    EXPECT_EQ(lastAnswer(), 1) << "the start is confirmed before the conditions are known";
    EXPECT_EQ(state(), Swc::checkStartConditions) << "the start script has run";
    auto checks = sent->of<CCVI::CMsgCCVCheckConditionSet>();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks.back()->getConditionName(), "USC_Default");
    EXPECT_EQ(moveCount(), 0u);

    conditions("USC_Default", true);
    ASSERT_EQ(state(), Swc::speed);
    EXPECT_EQ(sent->of<CCVI::CMsgCCVCheckAndAssertConditionSet>().size(), 1u);
    ASSERT_EQ(moveCount(), 1u);
    // 5 + (1000 - 5) * 33 / 100: the sewing limit 1000 is below the drive's 1100.
    EXPECT_EQ(lastMove()->getSpeed(), 333u);
    EXPECT_EQ(lastMove()->getWindowName(), "");
    EXPECT_EQ(lastMove()->getRotations(), 1u);

    result(1);
    EXPECT_EQ(reports.reports, std::vector<std::string>{"started"});

    // The pedal's changes re-send the run; the caps of SEW_MAX_SPEED and the presser foot hold.
    struct Change {
        std::uint16_t cap;
        std::int32_t capValue;
        std::uint32_t percent;
        std::uint32_t rpm;
    };
    for (const Change c : {Change{0, 0, 100, 1000}, Change{USC::CUpperShaftControl::kSewMaxSpeed, 900, 100, 900},
                           Change{USC::CUpperShaftControl::kPresserFootSpeedMax, 400, 100, 400}, Change{0, 0, 0, 5}}) {
        SCOPED_TRACE(c.rpm);
        if (c.cap != 0) {
            publish(c.cap, c.capValue); // a subscribed change re-sends the run too
        }
        sensor(3, c.percent);
        EXPECT_EQ(lastMove()->getSpeed(), c.rpm);
        EXPECT_EQ(lastMove()->getRotations(), 1u);
    }

    // Pressed again while the needle goes to its window: the run goes on with a new run move.
    sensor(0);
    ASSERT_EQ(state(), Swc::posMSS);
    sensor(3, 100);
    ASSERT_EQ(state(), Swc::speed);
    EXPECT_EQ(lastMove()->getWindowName(), "");
    EXPECT_EQ(lastMove()->getSpeed(), 400u);

    // Released: the needle goes to its stop window; the drive's stop ends the run with State 8.
    sensor(0);
    ASSERT_EQ(state(), Swc::posMSS);
    EXPECT_EQ(lastMove()->getWindowName(), "USC_NeedleStopTop");
    EXPECT_EQ(lastMove()->getSpeed(), 25u);
    EXPECT_EQ(lastMove()->getDirection(), 1);
    result(0);
    EXPECT_EQ(state(), Swc::stopNoZero);
    EXPECT_EQ(lastAnswer(), 8);
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"started", "stopped"}));
    auto states = sent->of<USCI::CMsgUSCState>();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(states.back()->getStarted());
}

TEST_F(UpperShaftControlSwc, TheModesMaximumIsTheSmallerOfTheSewingAndTheDrivesLimit)
{
    sensor(0);
    struct Case {
        std::int32_t sewing;
        std::int32_t drive;
        std::uint32_t rpm; // at 100 %
    };
    for (const Case c : {Case{1000, 1100, 1000}, Case{1000, 800, 800}, Case{600, 800, 600}}) {
        SCOPED_TRACE(std::to_string(c.sewing) + "/" + std::to_string(c.drive));
        publish(USC::CUpperShaftControl::kSewSpeedLimit, c.sewing);
        publish(USC::CUpperShaftControl::kKvdSpeedLimit, c.drive);
        startRunning(100);
        EXPECT_EQ(lastMove()->getSpeed(), c.rpm);
        sensor(0);
        result(0);
        ASSERT_EQ(state(), Swc::stopNoZero) << "stopped; the next start may follow";
    }
}

TEST_F(UpperShaftControlSwc, AStartEndsWithoutAMoveWhenStoppedOrRefusedWhileTheConditionsAreChecked)
{
    sensor(0);
    struct Case {
        const char* what;
        std::function<void()> interrupt;
    };
    const std::vector<Case> cases = {
        {"the conditions fail", [this] { conditions("USC_Default", false); }},
        {"the pedal is released", [this] { sensor(0); }},
        {"the sewing controller stops", [this] { onOwner([this] { control->stopAtNeedleTop(false); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sensor(1, 50);
        ASSERT_EQ(state(), Swc::checkStartConditions);
        c.interrupt();
        EXPECT_EQ(state(), Swc::stopZero);
        EXPECT_EQ(lastAnswer(), 0);
        EXPECT_EQ(moveCount(), 0u);
    }
}

// The pedal released before the start's check was answered, and pressed again: the first check's
// answer, late, comes while the second check is under way. It decides nothing: the second check's
// answer does, whether the late one says the set holds or not.
TEST_F(UpperShaftControlSwc, ARefusedStartsLateAnswerDoesNotDecideTheNextStart)
{
    struct Case {
        const char* what;
        bool lateOk;
        bool currentOk;
    };
    const Case cases[] = {
        {"a late failure, then the set holds: the shaft runs", false, true},
        {"a late success, then the set is violated: the shaft stays", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sensor(0);
        ASSERT_TRUE(state() == Swc::stopZero || state() == Swc::stopNoZero) << state();
        const std::size_t movesBefore = moveCount();
        const std::size_t checksBefore = count<CCVI::CMsgCCVCheckConditionSet>();
        sensor(1, 50);
        ASSERT_EQ(state(), Swc::checkStartConditions);
        sensor(0);
        ASSERT_EQ(state(), Swc::stopZero) << "released before the answer";
        sensor(1, 50);
        ASSERT_EQ(state(), Swc::checkStartConditions);
        EXPECT_EQ(count<CCVI::CMsgCCVCheckConditionSet>(), checksBefore + 2);

        conditions("USC_Default", c.lateOk);
        EXPECT_EQ(state(), Swc::checkStartConditions) << "the refused start's answer";
        EXPECT_EQ(moveCount(), movesBefore);
        conditions("USC_Default", c.currentOk);
        if (c.currentOk) {
            EXPECT_EQ(state(), Swc::speed);
            ASSERT_EQ(moveCount(), movesBefore + 1);
            EXPECT_EQ(lastMove()->getSpeed(), 502u);
            conditions("USC_Default", true); // the answer to the run set's assert
            EXPECT_EQ(state(), Swc::speed);
            // Released: back to the stop by way of the stop window.
            sensor(0);
            ASSERT_EQ(state(), Swc::posMSS);
            result(0);
        } else {
            EXPECT_EQ(state(), Swc::stopZero);
            EXPECT_EQ(moveCount(), movesBefore);
        }
    }
}

TEST_F(UpperShaftControlSwc, AFailedRunConditionStopsInTheBigWindowWaitsAndBringsTheNeedleUp)
{
    sensor(0);
    startRunning(50);
    conditions("USC_Default", false);
    ASSERT_EQ(state(), Swc::posCondFailed);
    EXPECT_EQ(lastMove()->getWindowName(), "USCT_BigWindow");
    EXPECT_EQ(lastMove()->getDirection(), 0);
    const std::size_t moves = moveCount();
    conditions("USC_Default", false);
    EXPECT_EQ(state(), Swc::posCondFailed) << "a second failure is taken and ignored";
    EXPECT_EQ(moveCount(), moves);

    result(0, 5);
    ASSERT_EQ(state(), Swc::waitCond);
    tick(49);
    EXPECT_EQ(state(), Swc::waitCond);
    tick(1);
    ASSERT_EQ(state(), Swc::posCond);
    EXPECT_EQ(lastMove()->getWindowName(), "USC_NeedleStopTop");
    EXPECT_EQ(lastMove()->getSpeed(), 55u);
    result(0);
    EXPECT_EQ(state(), Swc::stopZero);
}

TEST_F(UpperShaftControlSwc, FadingHoldsItsSpeedUntilItEndsAndEveryLimitChangeResendsTheRun)
{
    sensor(0);
    startRunning(100);
    EXPECT_EQ(lastMove()->getSpeed(), 1000u);
    struct Step {
        const char* what;
        std::function<void(Swc&)> call;
        std::uint32_t limit;
    };
    const std::vector<Step> steps = {
        {"startFading", [](Swc& c) { c.startFading(); }, 60},
        {"setMaxSpeed while fading", [](Swc& c) { c.setMaxSpeed(700); }, 60},
        {"stopFading", [](Swc& c) { c.stopFading(); }, 700},
        {"no limit of the caller's", [](Swc& c) { c.setMaxSpeed(USCI::IUpperShaftControl::kNoSpeedLimit); }, 1000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t moves = moveCount();
        onOwner([&] { step.call(*control); });
        ASSERT_EQ(moveCount(), moves + 1);
        EXPECT_EQ(lastMove()->getSpeed(), step.limit);
        EXPECT_EQ(lastMove()->getRotations(), 0u);
    }
}

TEST_F(UpperShaftControlSwc, AKickbackReturnsTheNeedleAndCountsAsStoppedHalfASecondLater)
{
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
    struct Case {
        bool inWindow;
        const char* window;
        std::size_t kickbackChecks;
    };
    sensor(0);
    // In the window the needle goes up at once; outside it the kickback conditions are checked
    // and asserted first, and the needle goes down.
    for (const Case c : {Case{true, "USC_NeedleStopTop", 0}, Case{false, "USC_NeedleStopBottom", 1}}) {
        SCOPED_TRACE(c.window);
        const std::size_t checks = sent->of<CCVI::CMsgCCVCheckConditionSet>().size();
        sensor(6, 1);
        ASSERT_EQ(state(), Swc::waitPos);
        onDrive([&] { windows.send("USC_Kickback", c.inWindow, 1, 0); });
        if (!c.inWindow) {
            ASSERT_EQ(state(), Swc::checkKickbackConditions);
            conditions("USC_Kickback", true);
            conditions("USC_Kickback", true); // the answer to the kickback set's assert
        }
        EXPECT_EQ(sent->of<CCVI::CMsgCCVCheckConditionSet>().size(), checks + c.kickbackChecks);
        ASSERT_EQ(state(), Swc::waitEnd);
        EXPECT_EQ(lastMove()->getWindowName(), c.window);
        EXPECT_EQ(lastMove()->getSpeed(), 25u);
        // The drive's stop while the key is still held belongs to the kickback.
        result(0);
        EXPECT_EQ(state(), Swc::waitEnd);
        tick(50);
        EXPECT_EQ(state(), Swc::stopZero);
        EXPECT_EQ(lastAnswer(), 0);
    }
    // A failed kickback condition sends the drive to the big window and stops.
    sensor(6, 1);
    onDrive([&] { windows.send("USC_Kickback", false, 1, 0); });
    conditions("USC_Kickback", false);
    EXPECT_EQ(state(), Swc::stopZero);
    EXPECT_EQ(lastMove()->getWindowName(), "USCT_BigWindow");
}

TEST_F(UpperShaftControlSwc, ALostControlWaitsForTheNewerOrdersStop)
{
    sensor(0);
    startRunning(50);
    result(-1, 3);
    ASSERT_EQ(state(), Swc::controlLost);
    result(0, 5, 1);
    EXPECT_EQ(state(), Swc::controlLost) << "a soft stop of the newer order is not the end";
    result(0, 0, 1);
    EXPECT_EQ(state(), Swc::stopZero);
}

TEST_F(UpperShaftControlSwc, RequestsTheSewingModeDoesNotOfferAreRefusedWithAnError)
{
    sensor(0);
    startRunning(50);
    const std::size_t moves = moveCount();
    struct Case {
        const char* what;
        std::function<void(Swc&)> call;
    };
    const std::vector<Case> cases = {
        {"resume", [](Swc& c) { c.resume(); }},
        {"soft stop down", [](Swc& c) { c.stopAtNeedleBottom(true); }},
        {"soft stop preselected", [](Swc& c) { c.stopAtPreselectedPosition(true); }},
        {"soft stop up", [](Swc& c) { c.stopAtNeedleTop(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        onOwner([&] { c.call(*control); });
        EXPECT_NE(traces.text().find("USC/Error"), std::string::npos) << traces.text();
        EXPECT_EQ(state(), Swc::speed);
        EXPECT_EQ(moveCount(), moves);
    }
    // A hard stop through the interface positions at the window it names and ends in stopZero.
    onOwner([this] { control->stopAtNeedleBottom(false); });
    ASSERT_EQ(state(), Swc::posSWC);
    EXPECT_EQ(lastMove()->getWindowName(), "USC_NeedleStopBottom");
    result(0);
    EXPECT_EQ(state(), Swc::stopZero);
}

TEST_F(UpperShaftControlSwc, TheToggleAsksForTheOppositeOfThePublishedStopPosition)
{
    std::unique_ptr<NeedleStopRequests> parameterOwner;
    onDrive([&] { parameterOwner = std::make_unique<NeedleStopRequests>(); });
    MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender toggle;
    auto toggleOnce = [&] { onDrive([&] { toggle.send(); }); };
    toggleOnce();
    // Nothing published: nothing to toggle. Then the opposite of each published value, and twice
    // the same while the change is not published.
    const std::vector<bool> published = {true, false};
    for (bool up : published) {
        onDrive([&] {
            this->published.send(PARI::ParameterConstPtr(new PARI::CParameter(
                USC::CUpperShaftControl::kNeedleStopIsUp, PARI::VariantPtr(new PARI::CVariant(up)))));
        });
        toggleOnce();
    }
    toggleOnce();
    std::vector<bool> requested;
    onDrive([&] {
        requested = parameterOwner->requested();
        parameterOwner.reset();
    });
    EXPECT_EQ(requested, (std::vector<bool>{false, true, true}));
}

TEST_F(UpperShaftControlSwc, TheManagerMakesTheSewingControllerForTypeZero)
{
    ASSERT_TRUE(runOn(owner, [this] { control.reset(); }));
    USC::CUpperShaftControlMGR manager;
    USCI::IUpperShaftControl* made = nullptr;
    ASSERT_TRUE(runOn(owner, [&] { made = manager.createControl(USCI::IUpperShaftControlMGR::kSewing, owner); }));
    EXPECT_NE(dynamic_cast<Swc*>(made), nullptr);
    bool released = false;
    ASSERT_TRUE(runOn(owner, [&] { released = manager.releaseControl(owner); }));
    EXPECT_TRUE(released);
    settle();
    EXPECT_EQ(lastAnswer(), 5) << "a released controller deactivates the sensor";
}

} // namespace
