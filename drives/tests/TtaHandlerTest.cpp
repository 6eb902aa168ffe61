// The thread-tension handler on a fake stepper "stThreadTension" (its motions end when the test
// says so) over the manual tick: a straight tension mapping of 1000 steps per unit of tension,
// the hysteresis from below, the minimum tension, the no-tension and regulator states, direct
// moves before and after calibration, the calibrate phase's token, and the inputs from scripts
// that only trace.
#include "drives/TTAI/CMsgTTAResetNoTension.h"
#include "drives/TTAI/CMsgTTASetNoTension.h"
#include "drives/TTAI/CMsgTTASetTension.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToRegulatorPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToTension.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "drives/TTAKX1/CTTAHandler.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "messaging/MSGI/CMsgValue.h"
#include "drives/testsupport/StepperAxisFixture.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TTAI::CMsgTTAStepperStateChanged;
using TTAKX1::CTTAHandler;

// Until this parameter is announced the straight mapping converts no tension, so tests that expect
// a move to a tension announce it first.
constexpr std::uint16_t kAdjustmentId = 257; // KVD_THREAD_TENSION_ADJUSTMENT

// Keeps the state messages as "<position>/<state>" ("null" for no position) and the tensions
// announced in KVD_THREAD_TENSION, in one list, in order.
class TensionEvents : public CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Registered for the thread tension alone, so announcing the adjustment or the minimum tension
    // adds no "tension" entry to the list.
    TensionEvents() { registerParameter(CTTAHandler::kThreadTensionId, true); }
    void onMsgTTAStepperStateChanged(CMsgTTAStepperStateChanged* message) override
    {
        const auto position = message->getPositionSteps();
        add((position.isNull() ? std::string("null") : std::to_string(position.getValue())) + "/" +
            std::to_string(message->getTensionState()));
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        std::ostringstream text;
        // The stream prints six significant digits, which turns the float nearest to 0.4 into
        // plain "0.4"; std::to_string would give "0.400000".
        text << "tension " << message->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat();
        add(text.str());
    }
    std::vector<std::string> all() const
    {
        // Events are added on the axis thread while the test thread reads them, so the reader gets
        // a copy made under the lock.
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

private:
    void add(const std::string& event)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Counts how a calibrate phase ended.
struct PhaseRecorder : SYMI::IManagerCB {
    // Counters rather than flags, so that a token answering twice would show as 2.
    void onStepDone() override { ++done; }
    void onStepFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// 0 to 1000 steps; tension t at 1000 t steps; no tension at 50; calibration to step 0.
std::string tensionConfiguration(const std::string& strategies)
{
    // The device range equals the mapping's step range, so with an adjustment of 0 no tension is
    // cut by the device range: 0.4 becomes step 400, and a descent to it first goes to 400 - 32 =
    // 368.
    return "<root><TTAKX1_CTTAHandler><StepOffsetThreadTensionAdjustment>0</StepOffsetThreadTensionAdjustment>"
           "<DefaultNoTensionPosition>50</DefaultNoTensionPosition>"
           "<DeviceUnitRange v=\"TTA_DeviceUnitRange\"><Min>0</Min><Max>1000</Max></DeviceUnitRange>"
           "<CalibrationSteps>-1100</CalibrationSteps><StepPositionAfterCalibration>0</StepPositionAfterCalibration>"
           "<CalibrateByScript>0</CalibrateByScript><HysteresisOffset>32</HysteresisOffset>"
           "<Tension2StepperPosition v=\"Tension2StepperZB\"><TensionMin>0</TensionMin><TensionMax>1</TensionMax>"
           "<StepMin>0</StepMin><StepMax>1000</StepMax></Tension2StepperPosition>"
           "<StepperRampStrategies v=\"CStepperRampStrategyRoot\"><StrategyName>TTA</StrategyName>" +
           strategies + "</StepperRampStrategies></TTAKX1_CTTAHandler></root>";
}

std::string tensionStrategies()
{
    using namespace ramptest;
    // The handler needs both names: with "Default" alone configure() returns false, as a test
    // below checks.
    return children({simpleRamp("Default", {1000}), simpleRamp("Calibrate", {2000})});
}

// Runs the handler on the axis thread with a fake stepper. A motion ends when the test calls
// finishCalibrationRun() or finishAtOnce(), and lastPlan() is the signed distance of the latest
// motion, not its target: from 500 to 368 it is -132.
class TtaHandler : public axistest::StepperAxisFixture {
protected:
    TtaHandler() : StepperAxisFixture(CTTAHandler::kStepperName) {}

    void SetUp() override
    {
        StepperAxisFixture::SetUp();
        // The event list must exist before configure() is called, because configuring already
        // sends the first state message.
        onAxis([this] {
            events = std::make_unique<TensionEvents>();
            handler = std::make_unique<CTTAHandler>(axis);
        });
    }
    void TearDown() override
    {
        // Both go on the thread that built them, and before the base class takes down the axis
        // that the handler was given.
        onAxis([this] {
            handler.reset();
            events.reset();
        });
        StepperAxisFixture::TearDown();
    }

    // A form that cannot be read fails the test here, so the result is that of
    // handler->configure() alone and a test may expect false from it.
    bool configure(const std::string& text = tensionConfiguration(tensionStrategies()))
    {
        bool configured = false;
        onAxis([&] {
            EXPECT_TRUE(cmditest::readScriptForm(*handler, text));
            configured = handler->configure();
        });
        return configured;
    }
    // Configured, the adjustment at 0, the tension 0.5 requested and the stepper calibrated,
    // standing at 500; the events so far are cleared.
    void calibratedAt500()
    {
        ASSERT_TRUE(configure());
        // The adjustment has to come before the request: without it 0.5 has no stepper position
        // and the request would be refused.
        announce(kAdjustmentId, new PARI::CVariant(std::int32_t(0)));
        // Requested before the calibration, the tension causes no motion yet; it becomes the
        // target of the move that follows the calibration run, from 0 to 500.
        requestTension(0.5F);
        onAxis([&] { handler->calibrate(SYMI::ISubSystemMGR::Token()); });
        // Two motions have to be ended one after the other: the calibration run, then the move to
        // 500. The tests that count plans therefore start from two.
        finishCalibrationRun();
        EXPECT_EQ(lastPlan(), 500);
        finishAtOnce();
        events->clear();
    }
    // Takes over the value, which must come from new: the parameter's smart pointer owns it from
    // here on.
    void announce(std::uint16_t id, PARI::CVariant* value)
    {
        onAxis([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(value)));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    // Asks for a change and announces nothing itself. The "tension" entry follows once the handler
    // has arrived, so its place in the list shows when the move was complete.
    void requestTension(float tension)
    {
        onAxis([&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(CTTAHandler::kThreadTensionId, tension);
        });
    }
    // The caller names the sender type and the arguments are deduced. The message is sent on the
    // axis thread, like the other inputs of the handler.
    template <class Sender, class... Arguments>
    void sendMessage(Arguments... arguments)
    {
        onAxis([&] { Sender().send(arguments...); });
    }

    std::unique_ptr<TensionEvents> events;
    std::unique_ptr<CTTAHandler> handler;
};

using States = std::vector<std::string>;

TEST_F(TtaHandler, LowerTensionsAreApproachedFromBelowAndAnnounced)
{
    calibratedAt500();
    requestTension(0.4F);
    EXPECT_EQ(lastPlan(), -132) << "500 to 368, 32 below the target";
    // Ends the first leg only; the handler plans the second one when the first has ended.
    finishAtOnce();
    EXPECT_EQ(lastPlan(), 32) << "the second leg, from below";
    finishAtOnce();
    // Each leg reports its end position, but the tension is announced after the last leg only, so
    // 368 never appears as a tension.
    EXPECT_EQ(events->all(), (States{"368/-1", "400/-1", "tension 0.4"}));

    events->clear();
    requestTension(0.6F);
    EXPECT_EQ(lastPlan(), 200) << "upwards directly";
    finishAtOnce();
    requestTension(0.6F);
    EXPECT_EQ(events->all(), (States{"600/-1", "tension 0.6", "600/-1"}))
        << "the position it stands at: a state message only";

    // Below the minimum tension the stepper goes to the minimum's position.
    events->clear();
    // A new minimum is answered with a state message even when nothing has to move, which is the
    // first "600/-1" in the list below.
    announce(CTTAHandler::kMinTensionId, new PARI::CVariant(0.3F));
    EXPECT_EQ(stepper.plans().size(), 5u) << "0.6 is above the minimum: it stays";
    requestTension(0.1F);
    // 0.1 is raised to 0.3, step 300. Coming from 600 the first leg goes to 268, a distance of
    // -332, and the second climbs the remaining 32. The announced tension is the raised 0.3, not
    // the requested 0.1.
    EXPECT_EQ(lastPlan(), -332);
    finishAtOnce();
    finishAtOnce();
    EXPECT_EQ(events->all(), (States{"600/-1", "268/-1", "300/-1", "tension 0.3"}));
}

TEST_F(TtaHandler, TheSetRaisesARequestedTensionToTheMinimumAndKeepsItsLimits)
{
    // The filter needs the announced minimum alone: the handler is neither configured nor
    // calibrated in this test.
    announce(CTTAHandler::kMinTensionId, new PARI::CVariant(0.3F));
    struct Case {
        float requested;
        float stored;
    };
    // Below, at and above the minimum: only the first value is changed.
    for (const Case& c : {Case{0.1F, 0.3F}, Case{0.3F, 0.3F}, Case{0.8F, 0.8F}}) {
        SCOPED_TRACE(c.requested);
        PARI::ParameterConstPtr filtered;
        onAxis([&] {
            filtered = handler->filterChange(PARI::ParameterConstPtr(new PARI::CParameter(
                CTTAHandler::kThreadTensionId, PARI::VariantPtr(new PARI::CVariant(c.requested)),
                PARI::VariantPtr(new PARI::CVariant(0.0F)), PARI::VariantPtr(new PARI::CVariant(1.0F)))));
        });
        ASSERT_FALSE(filtered.isNull());
        EXPECT_FLOAT_EQ(filtered->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), c.stored);
        // The filter may hand back another parameter than it was given, so the limits are checked
        // as well as the value.
        EXPECT_FLOAT_EQ(filtered->getMinValue()->getFloat(), 0.0F);
        EXPECT_FLOAT_EQ(filtered->getMaxValue()->getFloat(), 1.0F);
    }
    // Other parameters of the set pass as they are.
    const PARI::ParameterConstPtr other(
        new PARI::CParameter(kAdjustmentId, PARI::VariantPtr(new PARI::CVariant(std::int32_t(5)))));
    PARI::ParameterConstPtr passed;
    onAxis([&] { passed = handler->filterChange(other); });
    // Compares the pointers: a parameter that is not the tension comes back as the same object,
    // not as a copy.
    EXPECT_EQ(passed.get(), other.get());
}

TEST_F(TtaHandler, NoTensionAndRegulatorHoldTheirPositionAndAnnounceNoTension)
{
    calibratedAt500();
    sendMessage<TTAI::CMsgTTASetNoTension::CMsgTTASetNoTensionSender>();
    // From 500 to 50 in one leg: the hysteresis applies to followed tensions, not to this state,
    // although the move goes down.
    EXPECT_EQ(lastPlan(), -450) << "straight to the no-tension position";
    finishAtOnce();
    // The request is kept for later and answered with a state message, the second "50/0"; no
    // tension is announced because 0.7 is not in force.
    requestTension(0.7F);
    EXPECT_EQ(stepper.plans().size(), 3u) << "it stays open";
    EXPECT_EQ(events->all(), (States{"50/0", "50/0"}));

    events->clear();
    sendMessage<TTAI::CMsgTTAResetNoTension::CMsgTTAResetNoTensionSender>();
    // The tension requested meanwhile is taken up now: from 50 to 700.
    EXPECT_EQ(lastPlan(), 650);
    finishAtOnce();
    EXPECT_EQ(events->all(), (States{"700/-1", "tension 0.7"}));

    events->clear();
    sendMessage<TTAI::CMsgTTASetTension::CMsgTTASetTensionSender>(std::int32_t(10));
    EXPECT_EQ(lastPlan(), 300) << "the regulator position: a tension of 1.0";
    finishAtOnce();
    // The state 0 is the same no-tension state as above, entered by number: from 1000 to 50.
    sendMessage<TTAI::CMsgTTASetTension::CMsgTTASetTensionSender>(std::int32_t(0));
    EXPECT_EQ(lastPlan(), -950);
    finishAtOnce();
    sendMessage<TTAI::CMsgTTASetTension::CMsgTTASetTensionSender>(std::int32_t(-1));
    EXPECT_EQ(lastPlan(), 650) << "from 50 to 700 directly";
    finishAtOnce();
    // The number behind the slash is the state: 10 for the regulator, 0 for no tension, -1 for
    // following the parameter. Only the return to -1 announces a tension.
    EXPECT_EQ(events->all(), (States{"1000/10", "50/0", "700/-1", "tension 0.7"}));
}

TEST_F(TtaHandler, DirectMovesBeforeCalibrationOnlyAnswerWithTheState)
{
    ASSERT_TRUE(configure());
    EXPECT_EQ(events->all(), States{"null/-1"}) << "the configured range, no position";
    // Nothing moves before the calibration, yet 300 is kept as the target and the sender gets a
    // state message, now with position 0 instead of null.
    sendMessage<TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender>(std::int32_t(300));
    EXPECT_EQ(events->all(), (States{"null/-1", "0/-1"}));
    EXPECT_TRUE(stepper.plans().empty());

    // Calibrated, a direct move is clamped to the range and announces no hysteresis leg.
    announce(kAdjustmentId, new PARI::CVariant(std::int32_t(0)));
    onAxis([&] { handler->calibrate(SYMI::ISubSystemMGR::Token()); });
    finishCalibrationRun();
    finishAtOnce(); // to the target 300 that the move left
    sendMessage<TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender>(std::int32_t(5000));
    // 5000 is held at the range's end of 1000, so the distance from 300 is 700.
    EXPECT_EQ(lastPlan(), 700);
    finishAtOnce();
    sendMessage<TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionSender>(0.25);
    EXPECT_EQ(lastPlan(), -750) << "directly down, without the hysteresis";
    finishAtOnce();
    EXPECT_EQ(handler->getPosition(), 250);

    // Without a calibrated range minimum the regulator position goes to the one the calibration
    // script reported (after calibration minus the value), 0 before any report.
    sendMessage<TTAI::CMsgTTAStepperMoveToRegulatorPosition::CMsgTTAStepperMoveToRegulatorPositionSender>();
    EXPECT_TRUE(traced("Parameter SRC_TTA_DEVICE_UNIT_RANGE_MIN is not set!"));
    // With no report so far the regulator position is 0, reached from 250.
    EXPECT_EQ(lastPlan(), -250);
    finishAtOnce();
    // The position is the one after calibration minus the value: 0 + 120.7, cut to step 120.
    sendMessage<MSGI::CMsgValue::CMsgValueSender>(std::string("TTARegulatorPosition"), -120.7);
    sendMessage<TTAI::CMsgTTAStepperMoveToRegulatorPosition::CMsgTTAStepperMoveToRegulatorPositionSender>();
    EXPECT_EQ(lastPlan(), 120);
    finishAtOnce();
}

TEST_F(TtaHandler, InputsThatCannotBeMetAreTracedAndMoveNothing)
{
    // The adjustment is left out on purpose; the calibration does not need it, while each
    // conversion of a tension does.
    ASSERT_TRUE(configure());
    onAxis([&] { handler->calibrate(SYMI::ISubSystemMGR::Token()); });
    finishCalibrationRun();
    finishAtOnce();
    // The calibration has already made plans, so "nothing moved" means that this count stays the
    // same.
    const std::size_t plans = stepper.plans().size();

    // Without KVD_THREAD_TENSION_ADJUSTMENT the straight mapping converts nothing.
    sendMessage<TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionSender>(0.5);
    EXPECT_TRUE(traced("the tension 0.500000 of CMsgTTAStepperMoveToTension has no stepper position: no move"));
    requestTension(0.5F);
    EXPECT_TRUE(traced("the tension 0.500000 requested has no stepper position: no move"));
    // The states used by these tests are -1, 0 and 10; a 5 must be refused without leaving the
    // current state, which is checked last.
    sendMessage<TTAI::CMsgTTASetTension::CMsgTTASetTensionSender>(std::int32_t(5));
    EXPECT_TRUE(traced("CMsgTTASetTension 5 is no tension state: no move"));
    EXPECT_EQ(stepper.plans().size(), plans);
    EXPECT_EQ(handler->getTensionState(), CTTAHandler::kFollowParameter);
}

TEST_F(TtaHandler, ValuesWithoutAStepperPositionAreRefusedAndPositionsBeyondTheTravelHeld)
{
    calibratedAt500();
    const std::size_t plans = stepper.plans().size();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    // NaN has no position on the straight line; every other number is held to its tensions.
    sendMessage<TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionSender>(kNaN);
    EXPECT_TRUE(traced("the tension nan of CMsgTTAStepperMoveToTension has no stepper position: no move"));
    // The calibration's values that are no position leave the positions as they are.
    for (const double value : {kNaN, kInf, -kInf, 1e30, -2147483649.0}) {
        // The list covers both kinds of refusal: values that are not finite, and finite ones
        // beyond 32 bits, where -2147483649 misses the lowest position by one.
        sendMessage<MSGI::CMsgValue::CMsgValueSender>(std::string("TTACalibrationOverrun"), value);
        sendMessage<MSGI::CMsgValue::CMsgValueSender>(std::string("TTARegulatorPosition"), value);
    }
    EXPECT_TRUE(traced("CMsgValue TTACalibrationOverrun nan refused: no stepper position"));
    EXPECT_TRUE(traced("CMsgValue TTARegulatorPosition -inf refused: no stepper position"));
    EXPECT_EQ(stepper.plans().size(), plans);
    EXPECT_EQ(handler->getPosition(), 500);
    // Shows that none of the refused values was stored: a stored one would move the target away
    // from 0, and the distance from 500 would not be -500.
    sendMessage<TTAI::CMsgTTAStepperMoveToRegulatorPosition::CMsgTTAStepperMoveToRegulatorPositionSender>();
    EXPECT_EQ(lastPlan(), -500) << "the regulator position is still 0";
    finishAtOnce();

    // Direct moves beyond the travel are held at its ends.
    sendMessage<TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender>(INT32_MAX);
    // The stepper now stands at 0, so a target held at 1000 gives a distance of 1000; the next
    // move, held at 0, gives -1000.
    EXPECT_EQ(lastPlan(), 1000);
    finishAtOnce();
    sendMessage<TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender>(INT32_MIN);
    EXPECT_EQ(lastPlan(), -1000);
    finishAtOnce();
    // Unlike NaN, infinity can be compared and is held at the highest tension, 1.0, which is step
    // 1000.
    sendMessage<TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionSender>(kInf);
    EXPECT_EQ(lastPlan(), 1000);
    finishAtOnce();
    EXPECT_EQ(handler->getPosition(), 1000);
}

TEST_F(TtaHandler, TheHysteresisLegStopsAtTheLowestPosition)
{
    // A range down to the lowest 32-bit position, and an adjustment that shifts the line there.
    std::string text = tensionConfiguration(tensionStrategies());
    const std::string min = "<Min>0</Min>";
    // The text "<Min>0</Min>" occurs once, in the device range; the mapping's tags are named
    // TensionMin and StepMin and do not match.
    text.replace(text.find(min), min.size(), "<Min>-2147483648</Min>");
    ASSERT_TRUE(configure(text));
    announce(kAdjustmentId, new PARI::CVariant(std::int32_t(INT32_MIN)));
    requestTension(0.5F);
    onAxis([&] { handler->calibrate(SYMI::ISubSystemMGR::Token()); });
    finishCalibrationRun();
    finishAtOnce();
    // The mapping gives 500 for 0.5 and the adjustment shifts it by INT32_MIN, which still fits
    // into 32 bits.
    EXPECT_EQ(handler->getPosition(), INT32_MIN + 500);
    requestTension(0.0F);
    // The target is INT32_MIN itself, so 32 below it would leave the 32-bit range. Held at the
    // end, the first leg covers just the 500 steps to the target.
    EXPECT_EQ(lastPlan(), -500) << "the first leg, 32 below, held at the range's end";
    finishAtOnce();
    EXPECT_EQ(handler->getPosition(), INT32_MIN);
}

TEST_F(TtaHandler, TheCalibratePhaseEndsWithTheFirstCommandAfterIt)
{
    ASSERT_TRUE(configure());
    announce(kAdjustmentId, new PARI::CVariant(std::int32_t(0)));
    PhaseRecorder phase;
    // A second calibration at once drops the first before it has started, and the dropped
    // command never answers: the token goes on to the new one.
    onAxis([&] {
        // Both calls run in one task on the axis thread, so the first calibration is replaced
        // before its motion can start.
        handler->calibrate(SYMI::ISubSystemMGR::Token(new SYMI::CConfirmationToken(&phase)));
        handler->calibrate(SYMI::ISubSystemMGR::Token());
    });
    // Ends the run of the second calibration, which was given an empty token; the phase still has
    // to be answered through the token of the first.
    finishCalibrationRun();
    EXPECT_EQ(phase.done, 0) << "held while the calibration runs";
    finishAtOnce();
    // Exactly one answer: the token passed on neither gets lost nor confirms twice.
    EXPECT_EQ(phase.done, 1);
    EXPECT_EQ(phase.failed, 0);
}

TEST_F(TtaHandler, AFailedCalibrationFailsTheCalibratePhase)
{
    ASSERT_TRUE(configure());
    PhaseRecorder failing;
    // The fake stepper refuses to start, so the calibration fails within the call and no motion
    // has to be ended before the counts are checked.
    onAxis([&] { stepper.acceptStart = false; });
    onAxis([&] { handler->calibrate(SYMI::ISubSystemMGR::Token(new SYMI::CConfirmationToken(&failing))); });
    EXPECT_EQ(failing.failed, 1);
    EXPECT_EQ(failing.done, 0);
}

TEST_F(TtaHandler, WithoutARequiredStrategyNothingIsAnnounced)
{
    // The form itself is well formed and is read; it is configure() that fails because the
    // "Calibrate" strategy is absent, and it must do so before sending a state message.
    EXPECT_FALSE(configure(tensionConfiguration(ramptest::children({ramptest::simpleRamp("Default", {1000})}))));
    EXPECT_TRUE(events->all().empty());
}

TEST_F(TtaHandler, FactoryConfigurationHoldsItsTensionsInsideTheStepRange)
{
    const std::string text = kvdtest::factoryFileText("V/Config/Machine/TTA/TTAKX1_CTTAHandler1.xml");
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(configure(text));
    announce(kAdjustmentId, new PARI::CVariant(std::int32_t(0)));
    // The factory file's range is not written into the test: it is taken from the state message
    // that configure() sent.
    auto state = CMsgTTAStepperStateChanged::getLast();
    ASSERT_FALSE(state.isNull());
    ASSERT_LT(state->getMinSteps(), state->getMaxSteps());
    onAxis([&] { handler->calibrate(SYMI::ISubSystemMGR::Token()); });
    finishCalibrationRun();
    finishAtOnce();
    // One below the range, so that the first tension may land exactly on the lowest step and still
    // count as higher.
    std::int32_t previous = state->getMinSteps() - 1;
    for (double tension : {0.0, 0.45, 1.0}) {
        SCOPED_TRACE(tension);
        sendMessage<TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionSender>(tension);
        // The stepper may already stand at the position of a tension, for example 0.0 right after
        // the calibration; then there is no motion to end.
        if (stepper.isMoving()) {
            finishAtOnce();
        }
        // Each tension must lie strictly higher than the one before. If the range cut two of them
        // to the same end, their positions would be equal and this would fail.
        EXPECT_GT(handler->getPosition(), previous);
        EXPECT_LE(handler->getPosition(), state->getMaxSteps());
        previous = handler->getPosition();
    }
}

} // namespace
