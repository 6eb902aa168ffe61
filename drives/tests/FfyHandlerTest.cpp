// The fabric feed Y handler on a fake stepper "stFabricFeedY" (its motions end when the test says
// so) over the manual tick, with the main shaft's window reports sent by hand: the mapping of
// millimetres around the feed-dog balance, set-points bound to "FFY_Enable" with Forward and Back,
// step moves that wait or go at once, the current switched off and on, the carried step
// remainder, the strategy choices, the stroke time and the speed limit of a range, and an unusable
// configuration.
#include "drives/FFYI/CMsgFFYCalibrate.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"
#include "drives/FFYI/CMsgFFYSetCurrent.h"
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYStepperStrategy.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "drives/FFYZB2/CFFYHandler.h"
#include "drives/FFYZB2/CFFYMaxSpeed.h"
#include "drives/FFYZB2/CFFYStepperAdjustment.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "drives/testsupport/StepperAxisFixture.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/PDU/CStepTable.h"
#include "serialisation/PDU/CStepTableRow.h"

#include <gtest/gtest.h>

#include <utility>

#include <cmath>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using FFYI::CMsgFFYWorkFeedStateChanged;
using FFYZB2::CFFYHandler;

// Keeps the positions of the state messages, "null" for none.
class FeedStates : public CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver {
public:
    // The configured mapping is announced before a position is known, so the null case is an
    // expected entry and not an error. The lock lets the test body read the list while the axis
    // side adds to it.
    void onMsgFFYWorkFeedStateChanged(CMsgFFYWorkFeedStateChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        const auto position = message->getWorkFeedSteps();
        m_positions.push_back(position.isNull() ? "null" : std::to_string(position.getValue()));
    }
    // Returns a copy, so the caller can compare it after the lock is released.
    std::vector<std::string> positions() const
    {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_positions;
};

// Keeps the speed limits sent to the drive, as "<window> <rpm>".
class SpeedLimits : public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedReceiver {
public:
    void onMsgUMSPositionSetMaxSpeed(UMSI::CMsgUMSPositionSetMaxSpeed* message) override
    {
        std::lock_guard lock(m_mutex);
        // A limit sent without the brake gets the suffix " nobrake", so one string comparison
        // checks window, speed and brake together.
        m_sent.push_back(message->getWindowName() + " " + std::to_string(message->getSpeedRpm()) +
                         (message->getUseBrake() ? "" : " nobrake"));
    }
    std::vector<std::string> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_sent;
};

// Default, Calibrate and CurrentOff are in both forms, since the handler needs them to configure.
// Forward and Back are optional: without them feeds run Default. Each strategy has its own ramp
// value, so a time worked out from the wrong one would differ.
std::string feedStrategies(bool forwardAndBack)
{
    using namespace ramptest;
    std::vector<std::string> nodes = {simpleRamp("Default", {1000}), simpleRamp("Calibrate", {2000}),
                                      simpleRamp("CurrentOff", {100}), simpleRamp("Slow", {3000})};
    if (forwardAndBack) {
        nodes.push_back(simpleRamp("Forward", {800}));
        nodes.push_back(simpleRamp("Back", {900}));
    }
    return children(nodes);
}

// -40 to 40 steps over -5 to 5 mm: 8 steps a millimetre; a speed limit of 1000 rpm from 4 mm on,
// 100 rpm less per millimetre.
std::string feedConfiguration(const std::string& strategies, bool useStepRemainder = false)
{
    // The device origin 7 is there to be overruled: the balance passed to configure() sets the
    // origin. The device range moves along with it, so with the origin at 40 the reachable steps
    // are 0 to 80 and not -40 to 40.
    return "<root><FFYZB2_CFFYHandler><LogicalUnitRangeMin>-5</LogicalUnitRangeMin>"
           "<LogicalUnitRangeMax>5</LogicalUnitRangeMax><LogicalUnitMappingOrigin>0</LogicalUnitMappingOrigin>"
           "<DeviceUnitRangeMin>-40</DeviceUnitRangeMin><DeviceUnitRangeMax>40</DeviceUnitRangeMax>"
           "<DeviceUnitMappingOrigin>7</DeviceUnitMappingOrigin><CalibrationSteps>-120</CalibrationSteps>"
           "<StepPositionAfterCalibration>-50</StepPositionAfterCalibration><UseStepRemainder>" +
           std::string(useStepRemainder ? "1" : "0") +
           "</UseStepRemainder><MaxSpeed>1000</MaxSpeed><MaxSpeedStitchLength>4</MaxSpeedStitchLength>"
           "<MaxSpeedSlope>100</MaxSpeedSlope><StepperRampStrategies v=\"CStepperRampStrategyRoot\">"
           "<StrategyName>FFY</StrategyName>" +
           strategies + "</StepperRampStrategies></FFYZB2_CFFYHandler></root>";
}

// Handler and recorders live on the axis thread: whatever touches them goes through onAxis(),
// apart from the recorders' own locked getters. The helpers write into locals captured by
// reference and return them afterwards, so they rely on onAxis() having finished the work when it
// returns.
class FfyHandler : public axistest::StepperAxisFixture {
protected:
    FfyHandler() : StepperAxisFixture(CFFYHandler::kStepperName) {}

    void SetUp() override
    {
        // The base set-up must come first, as the handler is built on the axis it provides.
        StepperAxisFixture::SetUp();
        // The class factory takes each class once per process, as the start-up registers it.
        static const bool tableClassesRegistered = [] {
            // A function-local static is initialised once per process, whereas the test framework
            // builds a new fixture and calls SetUp for each test. The cast below only marks the
            // variable as used.
            PDU::CStepTable::registerClass();
            PDU::CStepTableRow::registerClass();
            return true;
        }();
        static_cast<void>(tableClassesRegistered);
        onAxis([this] {
            // The recorders exist before the handler, so that its first message is already
            // recorded.
            states = std::make_unique<FeedStates>();
            minTimes = std::make_unique<uhdtest::MinWindowTimeRecorder>();
            limits = std::make_unique<SpeedLimits>();
            handler = std::make_unique<CFFYHandler>(axis);
        });
    }
    void TearDown() override
    {
        onAxis([this] {
            // Taken down in the reverse order, on the axis thread and before the base class, so
            // the handler is gone before the recorders and the axis it uses.
            handler.reset();
            limits.reset();
            minTimes.reset();
            states.reset();
        });
        StepperAxisFixture::TearDown();
    }

    // Configured with the feed-dog balance 10: the device origin lies at 40 steps.
    bool configure(const std::string& text = feedConfiguration(feedStrategies(true)), std::int32_t balance = 10)
    {
        bool configured = false;
        onAxis([&] {
            // The settings must be read in before configure() uses them. Tests may call this again
            // on the same handler to change the configuration.
            EXPECT_TRUE(cmditest::readScriptForm(*handler, text));
            configured = handler->configure(balance);
        });
        return configured;
    }
    // Rows of (relative step, millimetres).
    void loadAdjustment(const std::vector<std::pair<int, double>>& rows)
    {
        std::string text = "<root><CFFYStepperAdjustment><FFYStepperAdjustmentTable v=\"CStepTable\"><Table>";
        for (const auto& [step, mm] : rows) {
            text += "<Element v=\"CStepTableRow\"><Step>" + std::to_string(step) + "</Step><PositionMm>" +
                    std::to_string(mm) + "</PositionMm></Element>";
        }
        text += "</Table></FFYStepperAdjustmentTable></CFFYStepperAdjustment></root>";
        onAxis([&] {
            // An ASSERT inside the lambda leaves only the lambda: after a failed read prepare() is
            // skipped, but the calling test goes on with the failure recorded. The table has to be
            // read before it can be prepared.
            ASSERT_TRUE(cmditest::readScriptForm(handler->getAdjustment(), text));
            ASSERT_TRUE(handler->getAdjustment().prepare());
        });
    }
    // The state holds until the next report, so after one window(true) later feeds start without a
    // new one.
    void window(bool inWindow)
    {
        onAxis([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send(CFFYHandler::kWindowName,
                                                                                          inWindow, 1, 50000);
        });
    }
    void feed(float mm)
    {
        onAxis([&] { FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender().send(mm); });
    }
    // Behavior 0 queues the move for the window; 1 drops what is waiting and starts at once.
    void moveSteps(std::int32_t steps, std::int32_t behavior)
    {
        onAxis([&] { FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender().send(steps, behavior); });
    }
    // The setting reads the other way round than one may expect: 1 switches the current off, 0
    // switches it on again.
    void setCurrent(std::int32_t setting)
    {
        onAxis([&] { FFYI::CMsgFFYSetCurrent::CMsgFFYSetCurrentSender().send(setting); });
    }
    void range(float lower, float upper, float stroke)
    {
        onAxis([&] {
            FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmSender().send(lower, upper, stroke);
        });
    }
    void announceBalance(std::int32_t balance)
    {
        onAxis([&] {
            // The parameter keeps 0 as its own value and carries the balance as the temporary one.
            // The handler must take the temporary value, or the origin would go to 0 instead of
            // following the announced balance.
            PARI::ParameterPtr parameter(new PARI::CParameter(CFFYHandler::kBalanceParameter,
                                                              PARI::VariantPtr(new PARI::CVariant(std::int32_t(0)))));
            parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(balance)));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    std::string lastStrategy() const { return stepper.strategy()->getStrategyName(); }
    // Counts the commands the runner still holds, waiting ones included: 1 while a move waits for
    // the window, 0 once it has finished. The start value -1 cannot be mistaken for a count.
    int commands()
    {
        int count = -1;
        onAxis([&] { count = handler->getRunner().getCmdCount(); });
        return count;
    }
    // The target follows a set-point at once, even while the move waits or the current is off, so
    // it can be checked without any motion.
    std::int32_t target()
    {
        std::int32_t value = 0;
        onAxis([&] { value = handler->getTarget(); });
        return value;
    }
    std::string defaultStrategy()
    {
        std::string name;
        onAxis([&] { name = handler->getDefaultStrategyName(); });
        return name;
    }
    std::unique_ptr<FeedStates> states;
    std::unique_ptr<uhdtest::MinWindowTimeRecorder> minTimes;
    std::unique_ptr<SpeedLimits> limits;
    std::unique_ptr<CFFYHandler> handler;
};

TEST_F(FfyHandler, MillimetresMapAroundTheBalanceOriginAndTheBalanceShiftsThem)
{
    ASSERT_TRUE(configure());
    EXPECT_EQ(states->positions(), std::vector<std::string>{"null"}) << "the configured mapping, no position";
    auto last = CMsgFFYWorkFeedStateChanged::getLast();
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last->getWorkFeedMappingStepOrg(), 40) << "4 device steps per balance step replace the configured 7";
    EXPECT_TRUE(last->getWorkFeedMm().isNull());

    struct Case {
        double mm;
        std::int32_t steps;
    };
    // At 8 steps a millimetre, 2.5 mm is 40 + 20 = 60. Half steps round away from the origin on
    // both sides: 0.0625 mm gives 41 and -0.0625 mm gives 39. 6 mm would be 88 and -6 mm would be
    // -8, so both are held at the ends 80 and 0.
    const Case cases[] = {{2.5, 60}, {0.0625, 41}, {-0.0625, 39}, {6.0, 80}, {-6.0, 0}, {0.0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mm);
        std::int32_t steps = -1;
        onAxis([&] { EXPECT_TRUE(handler->mmToSteps(c.mm, steps)); });
        EXPECT_EQ(steps, c.steps);
    }

    // One balance step more: the next set-point lies 4 steps further, and the state says so at once.
    announceBalance(11);
    // The second state carries position 0 where the first had null, although no motion has run.
    EXPECT_EQ(states->positions(), (std::vector<std::string>{"null", "0"}));
    EXPECT_EQ(CMsgFFYWorkFeedStateChanged::getLast()->getWorkFeedMappingStepOrg(), 44);
    EXPECT_EQ(stepper.starts(), 0) << "the stepper does not move";
    feed(2.5F);
    EXPECT_EQ(target(), 64);
}

TEST_F(FfyHandler, FeedSetPointsWaitForTheWindowAndRunForwardOrBack)
{
    ASSERT_TRUE(configure());
    // The stepper stands at 0 and the origin at 40, so 2.5 mm means a target of 60 and a plan of
    // 60 relative steps.
    feed(2.5F);
    EXPECT_EQ(stepper.starts(), 0) << "waits for FFY_Enable";
    window(true);
    ASSERT_EQ(stepper.starts(), 1);
    EXPECT_EQ(lastPlan(), 60);
    EXPECT_EQ(lastStrategy(), "Forward");
    finishSettled();
    EXPECT_EQ(states->positions().back(), "60");
    EXPECT_DOUBLE_EQ(CMsgFFYWorkFeedStateChanged::getLastWorkFeedMm().getValue(), 2.5);

    // Set-points are compared as whole steps, not as millimetres: 40 + 20.4 rounds to 60 again, so
    // no command is queued.
    feed(2.5F);  // the same set-point
    feed(2.55F); // 20.4 steps: the same target
    EXPECT_EQ(commands(), 0);
    EXPECT_EQ(stepper.starts(), 1);

    // -1 mm is step 32, which is 28 below the 60 reached before. The sign of the relative move
    // picks the strategy, not the sign of the millimetres: 32 is still a positive step.
    feed(-1.0F);
    EXPECT_EQ(stepper.starts(), 2) << "still in the window";
    EXPECT_EQ(lastPlan(), -28);
    EXPECT_EQ(lastStrategy(), "Back");
    finishSettled();
    EXPECT_EQ(states->positions().back(), "32");
}

TEST_F(FfyHandler, WithoutForwardAndBackEveryFeedRunsTheDefault)
{
    ASSERT_TRUE(configure(feedConfiguration(feedStrategies(false))));
    window(true);
    // The targets are 48 and then 32, one move up and one down, so both directions are shown to
    // fall back.
    for (float mm : {1.0F, -1.0F}) {
        SCOPED_TRACE(mm);
        feed(mm);
        EXPECT_EQ(lastStrategy(), "Default");
        finishSettled();
    }
}

TEST_F(FfyHandler, StepMovesWaitForTheWindowOrDropThePendingOnesAndGoAtOnce)
{
    ASSERT_TRUE(configure());
    moveSteps(100, 0);
    EXPECT_EQ(stepper.starts(), 0) << "Behavior 0 waits for FFY_Enable";
    // A repeated target is compared with the pending target, not with the position, which is still
    // 0. Otherwise a second command would be queued behind the first.
    moveSteps(100, 0);
    EXPECT_EQ(commands(), 1) << "the same target again does nothing";
    moveSteps(60, 1);
    EXPECT_EQ(stepper.starts(), 1) << "Behavior 1 drops the waiting move and goes at once";
    EXPECT_EQ(lastPlan(), 60);
    EXPECT_EQ(lastStrategy(), "Default");
    finishAtOnce();
    EXPECT_EQ(commands(), 0);
    // Only the finished move reports a position; the dropped one to 100 leaves no trace in the
    // states.
    EXPECT_EQ(states->positions(), (std::vector<std::string>{"null", "60"}));

    // A move that the stepper refuses keeps position and target, and says so.
    onAxis([&] { stepper.acceptStart = false; });
    moveSteps(70, 1);
    onAxis([&] { stepper.acceptStart = true; });
    // Target and position now differ on purpose: the handler keeps 70 as its target although the
    // stepper still stands at 60.
    EXPECT_TRUE(traced("stepper command to 70 failed; position 60 and target 70 kept"));
    EXPECT_EQ(target(), 70);
    EXPECT_EQ(states->positions().size(), 2u) << "no report of a failed command";
}

TEST_F(FfyHandler, CurrentOffKeepsTheTargetAndCurrentOnCalibratesToIt)
{
    ASSERT_TRUE(configure());
    setCurrent(0);
    EXPECT_EQ(commands(), 0) << "not switched off: nothing";

    // The window is still closed, so this feed is left waiting and gives the switch-off something
    // to drop.
    feed(1.0F);
    setCurrent(1);
    EXPECT_EQ(stepper.starts(), 1) << "the waiting move is dropped, the current goes off at once";
    EXPECT_EQ(lastStrategy(), "CurrentOff");
    finishAtOnce();
    // With the current off only the target moves on, from the 48 of the dropped feed to 60. It is
    // kept for the calibration that follows the switch-on.
    feed(2.5F);
    EXPECT_EQ(target(), 60) << "the target follows the set-point";
    EXPECT_EQ(commands(), 0) << "no motion while switched off";

    setCurrent(0);
    EXPECT_EQ(stepper.starts(), 1) << "the calibration waits for the window";
    window(true);
    // Switching on takes two motions: the calibration run of -120 steps, after which the position
    // counts as -50, and then the move to the kept target, 60 - (-50) = 110 steps.
    ASSERT_EQ(stepper.starts(), 2);
    EXPECT_EQ(lastPlan(), -120);
    EXPECT_EQ(lastStrategy(), "Calibrate");
    finishCalibrationRun();
    ASSERT_EQ(stepper.starts(), 3);
    EXPECT_EQ(lastPlan(), 110) << "from -50 after calibration to the target 60";
    finishSettled();
    EXPECT_EQ(states->positions().back(), "60");
}

TEST_F(FfyHandler, CarriesTheRoundingRemainderIntoTheNextSetPoint)
{
    struct Case {
        bool useStepRemainder;
        std::vector<std::int32_t> targets;
    };
    // 0.0625 mm is half a step: rounded up once, the remainder of -0.0625 mm cancels the next one.
    const Case cases[] = {{false, {41, 41, 41}}, {true, {41, 40, 41}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useStepRemainder);
        ASSERT_TRUE(configure(feedConfiguration(feedStrategies(true), c.useStepRemainder)));
        std::vector<std::int32_t> targets;
        for (int i = 0; i < 3; ++i) {
            // The window stays closed, so the stepper does not run; the targets alone show the
            // rounding.
            feed(0.0625F);
            targets.push_back(target());
        }
        EXPECT_EQ(targets, c.targets);
    }
}

TEST_F(FfyHandler, StrategyMessageAndModeChangePickTheStrategyOfPositionMoves)
{
    auto strategyMessage = [this](const char* name) {
        onAxis([&] { FFYI::CMsgFFYStepperStrategy::CMsgFFYStepperStrategySender().send(std::string(name)); });
    };
    auto subMode = [this](std::int32_t mode) {
        onAxis([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(0, mode); });
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* strategy;
    };
    ASSERT_TRUE(configure());
    // The cases build on each other: the handler keeps its choice from one to the next, so "Slow"
    // must be chosen again before the mode change has something to reset. An unknown name falls
    // back to Default and does not keep the earlier choice.
    const Case cases[] = {
        {"a named strategy", [&] { strategyMessage("Slow"); }, "Slow"},
        {"an unknown name", [&] { strategyMessage("Fast"); }, "Default"},
        {"back to the named one", [&] { strategyMessage("Slow"); }, "Slow"},
        {"any mode change", [&] { subMode(0); }, "Default"},
        {"buttonhole calibration without LMSCalibration", [&] { subMode(90); }, "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(defaultStrategy(), c.strategy);
    }

    using namespace ramptest;
    // This configuration adds LMSCalibration and leaves out Slow, Forward and Back, none of which
    // is needed to configure. Sub-mode 90 now finds its strategy instead of falling back.
    ASSERT_TRUE(configure(
        feedConfiguration(children({simpleRamp("Default", {1000}), simpleRamp("Calibrate", {2000}),
                                    simpleRamp("CurrentOff", {100}), simpleRamp("LMSCalibration", {4000})}))));
    subMode(90);
    moveSteps(10, 1);
    EXPECT_EQ(lastStrategy(), "LMSCalibration") << "step moves run the chosen strategy";
    finishAtOnce();
}

TEST_F(FfyHandler, ARangeAsksForTheWindowTimeOfItsLargestStroke)
{
    ASSERT_TRUE(configure());
    // The expected times are worked out from Default alone, although Forward and Back are
    // configured as well, so the handler must use Default for its window time.
    IOPI::CStepperRampTraversingTimeCalculator expected;
    expected.calculate(ramptest::strategyOf(ramptest::document({ramptest::simpleRamp("Default", {1000})}), "Default"),
                       120);
    const auto timeOf = [&](std::int32_t steps) {
        return "FFY_Enable " + std::to_string(expected.getTraversingTime(steps));
    };

    struct Case {
        const char* what;
        float lower, upper, stroke;
        std::string sent;
    };
    // Only a change of the time reaches the drive: the cases alternate.
    const Case linear[] = {
        {"without a table only the stroke at the lower bound", -2.0F, 3.0F, 1.0F, timeOf(8)},
        {"no stroke", -2.0F, 3.0F, 0.0F, "FFY_Enable 0"},
        {"a stroke again", -2.0F, 3.0F, 1.0F, timeOf(8)},
        {"equal bounds", 2.0F, 2.0F, 1.0F, "FFY_Enable 0"},
    };
    for (const Case& c : linear) {
        SCOPED_TRACE(c.what);
        range(c.lower, c.upper, c.stroke);
        // The check must stop the test here, because back() on an empty vector is undefined. The
        // last entry is the window time, as bounds of at most 3 mm neither set nor lift a speed
        // limit.
        ASSERT_FALSE(minTimes->sent().empty());
        EXPECT_EQ(minTimes->sent().back(), c.sent);
    }

    // A table of a row per step from -2 mm on: 8 steps a millimetre up to 0 mm, 4 above it. A stroke
    // of 1 mm that starts at 2 mm (8 steps by the table) ends at 3 mm, 24 steps by the mapping: 16.
    // Rows that end at 1 mm, below the upper bound less the stroke, leave every later start at
    // 1 mm: the walk still ends, with the largest stroke it saw (from 4 steps to 2 mm, 16 steps).
    struct TableCase {
        int lastRow;
        std::int32_t steps;
    };
    for (const TableCase& c : {TableCase{12, 16}, TableCase{4, 12}}) {
        SCOPED_TRACE(c.lastRow);
        std::vector<std::pair<int, double>> rows;
        for (int step = -16; step <= c.lastRow; ++step) {
            // The divisors are floating point, so quarter and eighth millimetres survive: step -1
            // is -0.125 mm and step 1 is 0.25 mm.
            rows.emplace_back(step, step <= 0 ? step / 8.0 : step / 4.0);
        }
        loadAdjustment(rows);
        range(-2.0F, 3.0F, 1.0F);
        EXPECT_EQ(minTimes->sent().back(), timeOf(c.steps));
    }
}

// The longest stitch is the larger distance of the two bounds from zero, whatever its sign. Above
// 4 mm the limit is 1000 less 100 per further millimetre: -6 to 2 mm counts as 6 mm and gives 800
// rpm, although the configured feed range ends at 5 mm. At 4 mm no limit is needed.
TEST_F(FfyHandler, TheSpeedLimitFollowsTheLongestStitch)
{
    ASSERT_TRUE(configure());
    struct Case {
        float lower, upper;
        std::vector<std::string> limits;
        std::size_t lifts; // minimum-time messages for FFY_SpeedLimit so far
    };
    // The lists grow from case to case, because the recorders keep what was sent before. A limit
    // is lifted by a minimum-time message of 0 for its window, not by another speed message, so
    // lifting leaves the speed list as it is.
    const Case cases[] = {
        {0.0F, 4.0F, {}, 0},                                                            // nothing set: nothing to lift
        {-3.0F, 5.0F, {"FFY_SpeedLimit 900 nobrake"}, 0},                               // 5 mm
        {-3.0F, 5.0F, {"FFY_SpeedLimit 900 nobrake"}, 0},                               // the same: nothing sent
        {-6.0F, 2.0F, {"FFY_SpeedLimit 900 nobrake", "FFY_SpeedLimit 800 nobrake"}, 0}, // 6 mm
        {0.0F, 4.0F, {"FFY_SpeedLimit 900 nobrake", "FFY_SpeedLimit 800 nobrake"}, 1},  // lifted
        {0.0F, 5.5F, {"FFY_SpeedLimit 900 nobrake", "FFY_SpeedLimit 800 nobrake", "FFY_SpeedLimit 850 nobrake"}, 1},
        {0.0F,
         5.001F,
         {"FFY_SpeedLimit 900 nobrake", "FFY_SpeedLimit 800 nobrake", "FFY_SpeedLimit 850 nobrake",
          "FFY_SpeedLimit 899 nobrake"},
         1}, // 899.9 truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + " to " + std::to_string(c.upper));
        range(c.lower, c.upper, 0.0F);
        EXPECT_EQ(limits->sent(), c.limits);
        // Recounted from the start each time, so the count is the total so far. Messages for
        // FFY_Enable land in the same recorder and are passed over.
        std::size_t lifts = 0;
        for (const std::string& sent : minTimes->sent()) {
            lifts += sent == "FFY_SpeedLimit 0 nobrake" ? 1 : 0;
        }
        EXPECT_EQ(lifts, c.lifts);
    }

    // A bound that is no number is refused: the limit in force stays and nothing is sent.
    kvdtest::TraceCapture capture;
    const std::vector<std::string> before = limits->sent();
    const std::size_t minTimesBefore = minTimes->sent().size();
    // Each bound is tried on its own, as comparisons with NaN are false and the result of a
    // maximum can depend on which side it stands. The limit in force at this point is 899 rpm.
    for (const auto& bounds : {std::pair{std::nanf(""), 5.0F}, std::pair{0.0F, std::nanf("")}}) {
        range(bounds.first, bounds.second, 0.0F);
    }
    EXPECT_EQ(limits->sent(), before);
    EXPECT_EQ(minTimes->sent().size(), minTimesBefore);
    EXPECT_NE(capture.text().find("CMsgFFYSetMaxTraversingRangeMm: the range nan to 5.000000 mm is no length"),
              std::string::npos)
        << capture.text();
}

// Calibrate is the strategy that is missing here. The failed configuration announces no state, and
// afterwards each way of asking for a motion must queue nothing: step move, feed, current off and
// on, and a direct calibration.
TEST_F(FfyHandler, WithoutARequiredStrategyNothingMoves)
{
    EXPECT_FALSE(configure(feedConfiguration(
        ramptest::children({ramptest::simpleRamp("Default", {1000}), ramptest::simpleRamp("CurrentOff", {100})}))));
    EXPECT_TRUE(states->positions().empty());
    moveSteps(100, 1);
    feed(1.0F);
    setCurrent(1);
    setCurrent(0);
    onAxis([&] { handler->calibrate(1); });
    EXPECT_EQ(commands(), 0);
    EXPECT_TRUE(stepper.plans().empty());
}

TEST_F(FfyHandler, FactoryConfigurationHasEveryStrategyAndAnAdjustmentTable)
{
    // The lambda returns a value, so only the non-fatal EXPECT can be used in it. An empty text
    // then makes the read that follows fail as well.
    const auto read = [](const char* name) {
        std::string text = kvdtest::factoryFileText(std::string("V/Config/Machine/FFY/") + name);
        EXPECT_FALSE(text.empty()) << name;
        return text;
    };
    ASSERT_TRUE(configure(read("FFYZB2_CFFYHandler1.xml"), 0));
    window(true);
    // Feeds fall back to Default when Forward or Back is missing, so seeing the two names proves
    // that the factory file contains both.
    feed(1.0F);
    EXPECT_EQ(lastStrategy(), "Forward");
    finishSettled();
    feed(-1.0F);
    EXPECT_EQ(lastStrategy(), "Back");
    finishSettled();

    // The adjustment table answers every step of the device range, rising with the steps.
    onAxis(
        [&] { ASSERT_TRUE(cmditest::readScriptForm(handler->getAdjustment(), read("CFFYStepperAdjustment1.xml"))); });
    onAxis([&] { ASSERT_TRUE(handler->getAdjustment().prepare()); });
    auto last = CMsgFFYWorkFeedStateChanged::getLast();
    ASSERT_FALSE(last.isNull());
    // The start value lies far below any feed position, so the first step passes. The loop samples
    // the range at intervals of 40 steps from its minimum, and neighbouring samples may be equal
    // but must not fall.
    double previous = -1e9;
    for (std::int32_t step = last->getWorkFeedMinSteps(); step <= last->getWorkFeedMaxSteps(); step += 40) {
        double mm = 0;
        onAxis([&] { EXPECT_TRUE(handler->stepsToMm(step, mm)); });
        EXPECT_GE(mm, previous) << step;
        previous = mm;
    }
}

} // namespace
