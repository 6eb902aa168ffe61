// The embroidery-mode upper-shaft controller: the start script and the start conditions gate the
// run at the pedal's speed under the embroidery limits; operator stops, the embroidery side's
// stops and soft stops go to their windows; a soft stop survives a sub-mode and is resumed through
// the resume script.
#include "drives/USC/CUpperShaftControlEMC.h"
#include "drives/USC/CUpperShaftControlMGR.h"
#include "drives/USC/CUpperShaftControlQuindarel.h"
#include "drives/USC/tests/UscModeTestSupport.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Emc = USC::CUpperShaftControlEMC;
using Base = USC::CUpperShaftControl;

// No start or resume script in the archive.
class UpperShaftControlEmc : public usctest::ModeFixture<Emc> {
protected:
    void publishLimits() override
    {
        // The lower of the two caps the run, so a test that publishes nothing else runs at up to
        // 400 rpm; the expected 202 rpm at half pedal rests on it.
        publish(Base::kEbySpeedLimit, 600);
        publish(Base::kKvdSpeedLimit, 400);
    }
    // From stopped to running at the pedal's percentage, the start conditions fulfilled.
    void startRunning(std::uint32_t percent)
    {
        // The start request only leads to the check of the start conditions; the first positive
        // answer begins the run. The run then asserts its own set under the same name, so that
        // request needs an answer too: left open, the next result could be taken as its overdue
        // answer and be dropped.
        sensor(1, percent);
        conditions("USC_Default", true);
        ASSERT_EQ(state(), Emc::run);
        conditions("USC_Default", true); // the run set's assert is answered as the checks answer it
        ASSERT_EQ(state(), Emc::run);
    }
    // From running to soft-stopped in the stop window.
    void softStop()
    {
        onOwner([this] { control->stopAtNeedleTop(true); });
        ASSERT_EQ(state(), Emc::posSoft);
        // Reason 5 marks a soft stop. It counts only with the id the controller has recorded, so
        // no id offset is passed here.
        result(0, 5);
        ASSERT_EQ(state(), Emc::softstop);
    }
};

// A start script that runs until it is aborted.
class UpperShaftControlEmcStartScript : public UpperShaftControlEmc {
protected:
    std::vector<platest::ZipMember> scripts() override
    {
        return {{"_action_startusc.xml", usctest::waitingScript(), true}};
    }
};

// A resume script that succeeds at once.
class UpperShaftControlEmcResumeScript : public UpperShaftControlEmc {
protected:
    std::vector<platest::ZipMember> scripts() override
    {
        return {{"_action_resumeusc.xml", usctest::emptyScript(), true}};
    }
};

TEST_F(UpperShaftControlEmc, AStartWithoutScriptChecksTheStartSetOnceAndRunsAtThePedalSpeed)
{
    EXPECT_EQ(answers(), std::vector<std::int32_t>{7}) << "the sensor is activated with its start/stop key";
    // The sensor's first stop report brings the chart to rest in stop, which is where a start is
    // taken from. The other tests that begin a run send it first for the same reason.
    sensor(0);
    ASSERT_EQ(state(), Emc::stop);
    struct Case {
        bool fulfilled;
        Emc::EState after;
        std::size_t moves;
    };
    // The order of the cases matters: the refused start falls back to stop, so the second can
    // start from there, while a fulfilled start would leave the shaft running. The expected moves
    // are totals over both cases, not increments.
    for (const Case c : {Case{false, Emc::stop, 0}, Case{true, Emc::run, 1}}) {
        SCOPED_TRACE(c.fulfilled);
        const std::size_t checks = count<CCVI::CMsgCCVCheckConditionSet>();
        sensor(1, 50);
        EXPECT_EQ(lastAnswer(), 1);
        ASSERT_EQ(state(), Emc::checkStartConditions);
        EXPECT_EQ(count<CCVI::CMsgCCVCheckConditionSet>(), checks + 1);
        conditions("USC_Default", c.fulfilled);
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(moveCount(), c.moves);
    }
    EXPECT_EQ(count<CCVI::CMsgCCVCheckAndAssertConditionSet>(), 1u) << "the run set is asserted for the run only";
    // 5 + (400 - 5) * 50 / 100: KVD_SPEED_LIMIT 400 is the smallest embroidery limit.
    EXPECT_EQ(lastMove()->getSpeed(), 202u);
    EXPECT_EQ(lastMove()->getWindowName(), "");
    EXPECT_EQ(lastMove()->getRotations(), 1u);
    // In order: 7 for the activation, 0 for the first stop, 1 for the refused start, 0 for its
    // failure, 1 for the start that runs.
    EXPECT_EQ(answers(), (std::vector<std::int32_t>{7, 0, 1, 0, 1})) << "the failed start answered 0";
}

TEST_F(UpperShaftControlEmc, TheMaximumIsTheSmallestPublishedEmbroideryLimit)
{
    struct Case {
        const char* what;
        std::int32_t eby, kvd, foot; // -1: published without a value
        std::uint32_t max;
    };
    const std::vector<Case> cases = {
        {"600 and 400", 600, 400, -1, 400},
        {"the presser foot's below", 600, 400, 300, 300},
        {"only the presser foot's", -1, -1, 700, 700},
        {"none: the least pedal speed", -1, -1, -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three limits are published anew for each case, so none is left over from the case
        // before. In the third case the 600 and 400 must be gone for 700 to be the smallest; with
        // none left, the maximum falls to 5 rpm and not to 0.
        for (auto [id, value] : {std::pair{Base::kEbySpeedLimit, c.eby}, std::pair{Base::kKvdSpeedLimit, c.kvd},
                                 std::pair{Base::kPresserFootSpeedMax, c.foot}}) {
            if (value >= 0) {
                publish(id, value);
            } else {
                // The init capture copies the id because a lambda cannot capture a structured
                // binding directly before C++20.
                onDrive([&, id = id] { published.send(PARI::ParameterConstPtr(new PARI::CParameter(id))); });
            }
        }
        std::uint32_t max = 0;
        ASSERT_TRUE(runOn(owner, [&] { max = control->getMaxSpeed(); }));
        EXPECT_EQ(max, c.max);
    }
}

TEST_F(UpperShaftControlEmc, PedalAndLimitChangesReissueTheRunOnlyWhileRunning)
{
    sensor(0);
    // The limit changed while stopped gives no order but is kept: the run below starts at 5 + (300
    // - 5) * 100 / 100 = 300 rpm.
    publish(Base::kKvdSpeedLimit, 300);
    sensor(3, 100);
    EXPECT_EQ(moveCount(), 0u) << "stopped: no order";

    startRunning(100);
    EXPECT_EQ(lastMove()->getSpeed(), 300u);
    struct Step {
        const char* what;
        std::function<void()> change;
        std::uint32_t rpm;
    };
    // The steps build on each other. With the pedal at 100 % the speed is the smaller limit:
    // min(600, 500) = 500, then min(450, 500) = 450. At 0 % only the least speed of 5 remains,
    // whatever the limits.
    const std::vector<Step> steps = {
        {"KVD_SPEED_LIMIT raised", [this] { publish(Base::kKvdSpeedLimit, 500); }, 500},
        {"EBY_SPEED_LIMIT lowered", [this] { publish(Base::kEbySpeedLimit, 450); }, 450},
        {"pedal at 0 %", [this] { sensor(3, 0); }, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t moves = moveCount();
        step.change();
        // Exactly one new order for each change: the running shaft gets its new speed through a
        // fresh move order.
        ASSERT_EQ(moveCount(), moves + 1);
        EXPECT_EQ(lastMove()->getSpeed(), step.rpm);
        EXPECT_EQ(lastMove()->getRotations(), 1u);
    }
}

TEST_F(UpperShaftControlEmc, EachWayOfStoppingGoesToItsWindowAndEndsOnTheDrivesResult)
{
    sensor(0);
    // The operator's stop before the embroidery side asked for one: the core's needle-top window.
    startRunning(50);
    sensor(0);
    ASSERT_EQ(state(), Emc::posMSS);
    EXPECT_EQ(lastMove()->getWindowName(), "USC_NeedleStopTop");
    EXPECT_EQ(lastMove()->getRotations(), 1u);
    EXPECT_EQ(lastMove()->getSpeed(), 25u);
    sensor(3, 50);
    ASSERT_EQ(state(), Emc::run) << "the pedal pressed again before the drive ended";
    // The pedal change put the chart back into run, so the stop has to be asked for again before
    // the drive's end result can lead to stop.
    sensor(0);
    result(0);
    ASSERT_EQ(state(), Emc::stop);

    // The embroidery side's stop: "EMC_NeedleStopTop" at the running speed, not recorded; the end
    // of that later order still ends the run.
    startRunning(50);
    // Taken before the stop, to show below that the stop order leaves the recorded id as it was.
    const std::int32_t runOrder = control->getMoveId();
    onOwner([this] { control->stopAtNeedleTop(false); });
    ASSERT_EQ(state(), Emc::posEMC);
    EXPECT_EQ(lastMove()->getWindowName(), "EMC_NeedleStopTop");
    EXPECT_EQ(lastMove()->getRotations(), 1u);
    EXPECT_EQ(lastMove()->getSpeed(), 202u);
    EXPECT_EQ(control->getMoveId(), runOrder);
    // The third argument is added to the recorded id, so this is the end of the stop order sent
    // after the run's. A plain stop of a newer order ends the run, whereas a newer order's soft
    // stop would be ignored.
    result(0, 0, 1);
    ASSERT_EQ(state(), Emc::stop);
    EXPECT_EQ(lastAnswer(), 0);

    // From now on the operator's stop goes to the embroidery window too.
    startRunning(50);
    sensor(0);
    EXPECT_EQ(lastMove()->getWindowName(), "EMC_NeedleStopTop");
    result(0);

    // A violated run condition stops at the embroidery window, then releases the run set.
    startRunning(50);
    const std::size_t released = count<CCVI::CMsgCCVIgnoreConditionSet>();
    // The assert was already answered in startRunning(), so this is a later report of the asserted
    // set. While running only a failure counts, and it takes the same path as the embroidery
    // side's stop, again with an order one past the recorded id.
    conditions("USC_Default", false);
    ASSERT_EQ(state(), Emc::posEMC);
    result(0, 0, 1);
    EXPECT_EQ(state(), Emc::stop);
    EXPECT_EQ(count<CCVI::CMsgCCVIgnoreConditionSet>(), released + 1);
}

TEST_F(UpperShaftControlEmc, AStopInsideTheSubModeWaitsUntilTheSubModeIsLeft)
{
    sensor(0);
    // Sub-mode changes while stopped or running change nothing.
    subMode(2);
    subMode(0);
    EXPECT_EQ(state(), Emc::stop);
    startRunning(50);
    subMode(2);
    EXPECT_EQ(state(), Emc::run);
    subMode(0);

    softStop();
    EXPECT_EQ(lastMove()->getWindowName(), "EMC_NeedleStopTop") << "stopAtNeedleTop chose the window";
    EXPECT_TRUE(lastMove()->getSoftStop());
    EXPECT_EQ(lastMove()->getSpeed(), 25u);
    const std::size_t moves = moveCount();
    // Opened before the sub-mode is entered, because the lines looked for below come from the
    // entry, the exit and the stop that follows.
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    subMode(2);
    ASSERT_EQ(state(), Emc::submode);
    // The stop is remembered as a state of its own: submode goes to stoppedInSubmode, and leaving
    // the sub-mode then leads to resumeToStop, which sends the one hard stop move. Only the plain
    // stop result ends that state.
    sensor(0);
    ASSERT_EQ(state(), Emc::stoppedInSubmode);
    EXPECT_EQ(moveCount(), moves) << "nothing moves inside the sub-mode";
    subMode(0);
    ASSERT_EQ(state(), Emc::resumeToStop);
    ASSERT_EQ(moveCount(), moves + 1);
    EXPECT_EQ(lastMove()->getWindowName(), "EMC_NeedleStopTop");
    EXPECT_FALSE(lastMove()->getSoftStop());
    for (const char* line : {"Enter submode", "Leave submode", "resumeToStop"}) {
        EXPECT_NE(traces.text().find(line), std::string::npos) << line;
    }
    result(0, 5);
    EXPECT_EQ(state(), Emc::resumeToStop) << "a late soft-stop result is taken and ignored";
    result(0);
    EXPECT_EQ(state(), Emc::stop);
}

TEST_F(UpperShaftControlEmc, WithoutAResumeScriptAResumeOnlyGivesTheStartPermission)
{
    UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender holder;
    sensor(0);
    startRunning(50);
    softStop();
    // The start is blocked first so that the permission given by resume() can be seen.
    onOwner([this] { control->disableStart(); });
    ASSERT_TRUE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    const std::size_t moves = moveCount();
    // Without a script nothing reports a success that could lead back to run, so the chart stays
    // soft-stopped and no move is ordered.
    onOwner([this] { control->resume(); });
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    EXPECT_EQ(state(), Emc::softstop);
    EXPECT_EQ(moveCount(), moves);
}

TEST_F(UpperShaftControlEmc, AnUnaskedSoftStopResultResetsToStopWithoutReleasingTheRunSet)
{
    sensor(0);
    startRunning(50);
    const std::size_t released = count<CCVI::CMsgCCVIgnoreConditionSet>();
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // No stop was asked for, so the soft-stop result arrives in run and not in posSoft. It resets
    // the chart to stop instead of leading to softstop, and a later resume has nothing to
    // continue.
    result(0, 5);
    EXPECT_EQ(state(), Emc::stop);
    EXPECT_EQ(lastAnswer(), 0);
    EXPECT_NE(traces.text().find("Transition 11 Softstop at active"), std::string::npos);
    // A violated run condition raises this count by one on its way to stop; this reset does not.
    EXPECT_EQ(count<CCVI::CMsgCCVIgnoreConditionSet>(), released);
}

TEST_F(UpperShaftControlEmc, ASensorThatFailedToStartLeavesTheControlDead)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // Sent as the sensor's first request, before any stop report has brought the chart to stop.
    sensor(-1);
    EXPECT_EQ(state(), Emc::MSSFailed);
    EXPECT_NE(traces.text().find("could not start MSS"), std::string::npos);
    // Stop, start and pedal change in turn: none of them leads out of the failed state.
    for (std::int32_t request : {0, 1, 3}) {
        sensor(request, 50);
        EXPECT_EQ(state(), Emc::MSSFailed);
    }
    EXPECT_EQ(moveCount(), 0u);
}

TEST_F(UpperShaftControlEmcStartScript, AStopDuringTheStartScriptAbortsItAndNothingMoves)
{
    sensor(0);
    sensor(1, 50);
    ASSERT_EQ(state(), Emc::runScript);
    Emc::EState justAfter = Emc::ROOT;
    // The state is read in the same task as the stop, because the end of the aborted script is
    // handled only after this task. Once settle() has let it through, the intermediate state is
    // gone.
    ASSERT_TRUE(runOn(owner, [&] {
        control->stopAtNeedleTop(false);
        justAfter = control->getState();
    }));
    EXPECT_EQ(justAfter, Emc::runScriptOnAbort) << "the script has not ended yet";
    settle();
    EXPECT_EQ(state(), Emc::stop) << "\"$abort\" ended the script";
    EXPECT_EQ(lastAnswer(), 0);
    EXPECT_EQ(moveCount(), 0u);
    // The script comes before the condition check in a start, so a start aborted here never gets
    // as far as asking.
    EXPECT_EQ(count<CCVI::CMsgCCVCheckConditionSet>(), 0u) << "the start conditions were never asked";
}

TEST_F(UpperShaftControlEmcResumeScript, TheResumeScriptRunsTheShaftAgainAfterASoftStop)
{
    sensor(0);
    // A soft stop while the start conditions are checked is held; fulfilled conditions make the
    // soft move.
    sensor(1, 50);
    onOwner([this] { control->stopAtNeedleTop(true); });
    ASSERT_EQ(state(), Emc::waitCondSoft);
    EXPECT_EQ(moveCount(), 0u);
    conditions("USC_Default", true);
    ASSERT_EQ(state(), Emc::posSoft);
    EXPECT_TRUE(lastMove()->getSoftStop());
    result(0, 5);
    ASSERT_EQ(state(), Emc::softstop);

    const std::size_t asserted = count<CCVI::CMsgCCVCheckAndAssertConditionSet>();
    onOwner([this] { control->resume(); });
    EXPECT_EQ(state(), Emc::run) << "the resume script succeeded";
    // A resumed run asserts the run set again, just as a fresh start does; the soft stop before it
    // came straight from the condition check.
    EXPECT_EQ(count<CCVI::CMsgCCVCheckAndAssertConditionSet>(), asserted + 1);
    EXPECT_EQ(lastMove()->getWindowName(), "");
    // The pedal's 50 % from the start request outlives the soft stop, so the resumed run has the
    // speed a normal start would give: 5 + 197 = 202.
    EXPECT_EQ(lastMove()->getSpeed(), 202u);
}

// A resume script that runs until machine time passes its minute.
class UpperShaftControlEmcSlowResume : public UpperShaftControlEmc {
protected:
    std::vector<platest::ZipMember> scripts() override
    {
        return {{"_action_resumeusc.xml", usctest::waitingScript(), true}};
    }
};

TEST_F(UpperShaftControlEmcSlowResume, AStopDuringTheResumeScriptWaitsForItsEndAndThenOrdersTheStopTwice)
{
    sensor(0);
    startRunning(50);
    softStop();
    onOwner([this] { control->resume(); });
    ASSERT_EQ(state(), Emc::resumeScript);
    const std::size_t moves = moveCount();
    // Unlike the start script, the resume script is not aborted by a stop: the chart waits in
    // waitStopScript until the script ends by itself.
    sensor(0);
    ASSERT_EQ(state(), Emc::waitStopScript);
    EXPECT_EQ(moveCount(), moves) << "nothing moves while the script runs";

    // Moves machine time past the script's wait; its end releases the stop that was held back.
    tick(6000);
    ASSERT_EQ(state(), Emc::scriptStopped);
    auto orders = sent->of<UMSI::CMsgUMSMoveToWindow>();
    ASSERT_EQ(orders.size(), moves + 2) << "the exit of the wait and the entry of the stop both order it";
    for (std::size_t i = moves; i < orders.size(); ++i) {
        EXPECT_EQ(orders[i]->getWindowName(), "EMC_NeedleStopTop");
        // No full turn is asked for, where a stop out of the run asks for one.
        EXPECT_EQ(orders[i]->getRotations(), 0u);
        EXPECT_FALSE(orders[i]->getSoftStop());
    }
    // Neither stop order changed the recorded id, so the end of the second one is two past it:
    // with n recorded, the orders are n + 1 and n + 2.
    result(0, 0, 2);
    EXPECT_EQ(state(), Emc::stop);
    EXPECT_EQ(lastAnswer(), 0);
}

TEST_F(UpperShaftControlEmc, TheManagerMakesTheEmbroideryAndThePenPaintingControllers)
{
    // The fixture's controller goes first, on its owner thread, so that the manager's controller
    // is the only one dealing with the sensor.
    ASSERT_TRUE(runOn(owner, [this] { control.reset(); }));
    USC::CUpperShaftControlMGR manager;
    struct Case {
        std::int32_t type;
        // The pointer form of dynamic_cast gives null for another type and for a null pointer
        // alike, so a manager that makes nothing fails the check too.
        std::function<bool(USCI::IUpperShaftControl*)> isRight;
    };
    const std::vector<Case> cases = {
        {USCI::IUpperShaftControlMGR::kEmbroidery, [](auto* made) { return dynamic_cast<Emc*>(made) != nullptr; }},
        {USCI::IUpperShaftControlMGR::kQuindarel,
         [](auto* made) { return dynamic_cast<USC::CUpperShaftControlQuindarel*>(made) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        USCI::IUpperShaftControl* made = nullptr;
        ASSERT_TRUE(runOn(owner, [&] { made = manager.createControl(c.type, owner); }));
        // Checked before the release, since the cast reads the object and the manager, not the
        // test, ends its life.
        EXPECT_TRUE(c.isRight(made));
        bool released = false;
        // Released on the thread it was created for, and before the next case, so that two
        // controllers never exist side by side.
        ASSERT_TRUE(runOn(owner, [&] { released = manager.releaseControl(owner); }));
        EXPECT_TRUE(released);
        settle();
        EXPECT_EQ(lastAnswer(), 5) << "a released controller deactivates the sensor";
    }
}

} // namespace
