// The pressure statechart over its real parts, a fake stepper and the manual tick: the pressure
// range, the control taking over on Active true or on the stepper's arrival in range, the wait of
// one period before the first control step, move requests absorbed, handed back or passed
// straight on, the state messages it sends (none before it starts), and the timer period that the
// configuration must give.
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"
#include "drives/PFPI/CMsgPFPControlUnit.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"
#include "drives/PFPKX1/CPresserFootControlUnit.h"
#include "drives/PFPKX1/CPresserFootMeasure.h"
#include "drives/PFPKX1/CPresserFootPressure.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "io/IOPI/tests/IopiTestPoints.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "io/UHD/tests/UhdTestSupport.h"
#include "messaging/MSGI/CMsgValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PFPKX1::CPresserFootPressure;
using PFPI::CMsgPFPStepperStateChanged;
using PFPKX1::CPresserFootMeasure;

// Takes the period as text, so a test can also write values the timer cannot run. The range begins
// at its upper end: 0 down to -896, a part of the stepper's travel from -900 to 1000.
std::string pressureText(const std::string& timeMs)
{
    return "<root><PFPKX1_CPresserFootPressure><TimeMs>" + timeMs +
           "</TimeMs><PressureRangeBegin>0</PressureRangeBegin><PressureRangeEnd>-896</PressureRangeEnd>"
           "</PFPKX1_CPresserFootPressure></root>";
}

// Deliberately left open after the strategy name: configure appends the ramps and the closing
// tags, and the text cannot be read without them.
const char* const kHandlerText =
    "<root><PFPKX1_PFPStepperHandler><DeviceUnitRangeMin>-900</DeviceUnitRangeMin>"
    "<DeviceUnitRangeMax>1000</DeviceUnitRangeMax><CalibrationSteps>0</CalibrationSteps>"
    "<ConversionFactor>39.5</ConversionFactor><StepPositionAfterCalibration>0</StepPositionAfterCalibration>"
    "<CalibrationPosition>10.5</CalibrationPosition>"
    "<StepperRampStrategies v=\"CStepperRampStrategyRoot\"><StrategyName>PFP</StrategyName>";

// The unit is not enabled here, so the control runs with the Constant set whatever the
// control-type parameters say.
const char* const kUnitText =
    "<root><PFP_CPresserFootControlUnit><Enable>0</Enable><PressureSettings v=\"PFP_CPressureChanged\">"
    "<PressureMin>5000</PressureMin><PressureMax>22000</PressureMax></PressureSettings>"
    "<UpperFeedPressureOffset>10</UpperFeedPressureOffset><NewEbyFootPositionMm>0</NewEbyFootPositionMm>"
    "</PFP_CPresserFootControlUnit></root>";

// Keeps the state messages as "position/next".
class PressureStates : public CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedReceiver {
public:
    void onMsgPFPStepperStateChanged(CMsgPFPStepperStateChanged* message) override
    {
        const auto text = [](const PARI::CNullableValue<std::int32_t>& steps) {
            return steps.isNull() ? std::string("null") : std::to_string(steps.getValue());
        };
        // "null/300" is a move under way to 300, "300/null" a foot standing at 300.
        states.push_back(text(message->getPositionSteps()) + "/" + text(message->getNextPositionSteps()));
        // Checked for every message received, so the travel limits of the handler's configuration
        // are covered by each test that moves the foot.
        EXPECT_EQ(message->getMinSteps(), -900);
        EXPECT_EQ(message->getMaxSteps(), 1000);
    }
    std::vector<std::string> states;
};

// Fixture with the real statechart, measure, control unit and strategies; only the points and the
// clock are under the test's control. SetUp merely builds the chart, so a test chooses whether to
// look at it unconfigured, configured or started.
class PresserFootPressure : public pcstest::Strategies {
protected:
    void SetUp() override
    {
        pcstest::Strategies::SetUp();
        ramptest::registerStrategyClasses();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(PFPKX1::CPFPStepperHandler::kStepperName, &stepper);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootMeasure::CPresserFootPosition::kOverliftPoint,
                                                          &overlift);
        // The receiver comes before the chart so that no early state message is missed, and the
        // strategies are registered before findSets needs them.
        onPressure([this] {
            states = std::make_unique<PressureStates>();
            PCS::registerPressureStrategies();
            pressureChart = std::make_unique<CPresserFootPressure>(pressure);
        });
    }
    void TearDown() override
    {
        onPressure([this] {
            pressureChart.reset();
            states.reset();
        });
        // The fake stepper's reporting thread is joined only after the chart is gone, and before
        // the points are unregistered and their manager is deleted.
        stepper.joinReporter();
        pcstest::Strategies::TearDown();
        for (const char* name :
             {PFPKX1::CPFPStepperHandler::kStepperName, CPresserFootMeasure::CPresserFootPosition::kOverliftPoint}) {
            IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(name);
        }
        IOPI::IIOPointMGR::deleteInstance();
    }

    // Configures the statechart and its parts as their loads would, then initialises it.
    void start()
    {
        configure();
        onPressure([this] { pressureChart->initialize(SYMI::CConfirmationTokenPtr()); });
    }
    // Reads every part without starting the chart. The stepper handler takes its values over in
    // configure, after its text has been read, and the control unit looks for its sets once the
    // strategies are configured.
    void configure()
    {
        onPressure([this] {
            CPresserFootPressure& chart = *pressureChart;
            ASSERT_TRUE(cmditest::readScriptForm(chart, pressureText("50")));
            ASSERT_TRUE(cmditest::readScriptForm(chart.getStepper(),
                                                 std::string(kHandlerText) +
                                                     ramptest::children({ramptest::simpleRamp("Default", {1000}),
                                                                         ramptest::simpleRamp("Calibrate", {2000})}) +
                                                     "</StepperRampStrategies></PFPKX1_PFPStepperHandler></root>"));
            ASSERT_TRUE(chart.getStepper().configure());
            ASSERT_TRUE(cmditest::readScriptForm(chart.getControlUnit(), kUnitText));
            configureStrategies();
            chart.getControlUnit().findSets();
        });
    }
    // Unlike the names in the control unit's test, each strategy's own getName supplies the name
    // in its text, so text and object cannot disagree.
    static void configureStrategies()
    {
        PCS::CPCSStrategyRegistry& registry = PCS::CPCSStrategyRegistry::getInstance();
        for (const char* variant : pcstest::kVariants) {
            const PCS::CPCSStrategyRegistry::SetPtr set = registry.findSet(variant);
            const std::string name(variant);
            auto* thickness = dynamic_cast<SERI::IComplexType*>(set->getFabricThickness().get());
            auto* setting = dynamic_cast<SERI::IComplexType*>(set->getPressureSetting().get());
            auto* controller = dynamic_cast<SERI::IComplexType*>(set->getPressureController().get());
            ASSERT_TRUE(cmditest::readScriptForm(
                *thickness, pcstest::stored(thickness->getName(), pcstest::thicknessBody(thickness->getName()))));
            ASSERT_TRUE(cmditest::readScriptForm(
                *setting, pcstest::stored(setting->getName(), pcstest::settingBody(setting->getName()))));
            ASSERT_TRUE(cmditest::readScriptForm(
                *controller, pcstest::stored(controller->getName(), pcstest::controllerBody(controller->getName()))));
        }
    }
    // Reports a finished calibration with the offset 0. The tests that move or regulate the foot
    // send it first.
    void calibrated()
    {
        onPressure([] { MSGI::CMsgValue::CMsgValueSender().send(std::string("v_PFPCalibrationOffset"), 0.0); });
    }
    void active(bool on)
    {
        onPressure([on] { PFPI::CMsgPFPControlUnit::CMsgPFPControlUnitSender().send(on); });
    }
    void moveSteps(std::int32_t steps)
    {
        onPressure([steps] { PFPI::CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionSender().send(steps); });
    }
    // One period of the control timer (50 ms).
    void period()
    {
        // Five ticks of 10 ms make up the 50 ms given as TimeMs; with another period in the
        // configuration this count has to change too.
        tick(5);
        ASSERT_TRUE(drain(pressure, 8));
    }
    void finishMotion()
    {
        // Ends the running motion of the fake stepper; the drain then lets the arrival reach the
        // chart. It fails when no motion can be finished, so a move has to come first.
        ASSERT_TRUE(stepper.finish());
        ASSERT_TRUE(drain(pressure, 8));
    }
    std::string state()
    {
        std::string name;
        onPressure([&] {
            // "none" is the answer while the chart has not been initialised, so a test can tell
            // that from the three running states.
            name = pressureChart->isPositioning()   ? "PositionPresserFoot"
                   : pressureChart->isWaiting()     ? "wait"
                   : pressureChart->isControlling() ? "ControlPressure"
                                                    : "none";
        });
        return name;
    }

    uhdtest::FakeStepper stepper;
    ioptest::TestDigitalInput overlift;
    std::unique_ptr<PressureStates> states;
    std::unique_ptr<CPresserFootPressure> pressureChart;
};

TEST_F(PresserFootPressure, ThePressureRangeHoldsBothEnds)
{
    struct Case {
        std::int32_t steps;
        bool in;
    };
    for (const Case c : {Case{0, true}, Case{-896, true}, Case{1, false}, Case{-897, false}, Case{-400, true}}) {
        SCOPED_TRACE(c.steps);
        // Nothing has been configured in this test, so the range comes from the chart's own
        // initial values, which are the same 0 and -896.
        EXPECT_EQ(pressureChart->inRange(c.steps), c.in);
    }
}

TEST_F(PresserFootPressure, RefusesATimerPeriodThatTheTimerCannotRun)
{
    struct Case {
        const char* timeMs;
        bool usable;
    };
    // The timer counts in ticks of 10 ms: 655350 ms is 65535 ticks, the largest 16-bit number,
    // while 700000 ms would need 70000. Zero and negative periods are refused as well.
    for (const Case c :
         {Case{"50", true}, Case{"0", false}, Case{"-5", false}, Case{"655350", true}, Case{"700000", false}}) {
        SCOPED_TRACE(c.timeMs);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        bool usable = false;
        onPressure([&] {
            // Reading accepts any number; it is checkConfiguration that judges it. That is why the
            // reading is asserted to succeed even for the refused periods.
            ASSERT_TRUE(cmditest::readScriptForm(*pressureChart, pressureText(c.timeMs)));
            usable = pressureChart->checkConfiguration();
        });
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(capture.text().find("is no period of the control timer") != std::string::npos, !c.usable);
    }
    kvdtest::TraceCapture capture;
    onPressure([&] {
        // A missing period, in contrast, already fails while reading, so no default can slip in
        // unnoticed.
        ASSERT_TRUE(cmditest::readScriptForm(*pressureChart, "<root><PFPKX1_CPresserFootPressure>"
                                                             "<PressureRangeBegin>0</PressureRangeBegin>"
                                                             "<PressureRangeEnd>-896</PressureRangeEnd>"
                                                             "</PFPKX1_CPresserFootPressure></root>") == false)
            << "TimeMs is mandatory";
    });
}

TEST_F(PresserFootPressure, SendsNoStateBeforeItStartsAndThenReportsTheMoves)
{
    configure();
    calibrated();
    moveSteps(100);
    EXPECT_EQ(stepper.starts(), 1) << "before the start a move goes straight to the stepper";
    finishMotion();
    // The whole move to 100, its start and its arrival, went by without a message.
    EXPECT_TRUE(states->states.empty());

    onPressure([this] { pressureChart->initialize(SYMI::CConfirmationTokenPtr()); });
    EXPECT_EQ(state(), "PositionPresserFoot");
    moveSteps(300);
    finishMotion();
    EXPECT_EQ(states->states, (std::vector<std::string>{"null/300", "300/null"}));
}

TEST_F(PresserFootPressure, TheControlTakesOverAfterOnePeriodAndRegulatesEveryTick)
{
    start();
    calibrated();
    // The foot stands at 0, the upper end of the pressure range, so Active alone is enough to
    // leave positioning. The chart waits one period first.
    active(true);
    EXPECT_EQ(state(), "wait");
    period();
    EXPECT_EQ(state(), "ControlPressure");
    // The period that ends the wait only changes the state; nothing is computed in it.
    EXPECT_EQ(stepper.starts(), 0) << "the first control step comes with the next tick";
    period();
    // Height 0 (no reference yet), 5000 mN required against the spring's 3 N: the foot goes down.
    EXPECT_EQ(stepper.starts(), 1);
    ASSERT_FALSE(stepper.plans().empty());
    // Negative steps lead downwards, into the pressure range, which ends at -896.
    EXPECT_LT(stepper.plans().back().steps, 0);
    EXPECT_TRUE(states->states.empty()) << "the control's own moves are not reported";

    active(false);
    EXPECT_EQ(state(), "PositionPresserFoot");
}

TEST_F(PresserFootPressure, MoveRequestsAreAbsorbedInRangeOrHandTheFootBack)
{
    start();
    calibrated();
    active(true);
    period();
    ASSERT_EQ(state(), "ControlPressure");
    // Remembers the count so far, so the checks below see only what the two requests add.
    const int starts = stepper.starts();
    // -500 lies between 0 and -896. The control owns the foot there, so the request is answered as
    // if the foot had arrived, without a motion.
    moveSteps(-500);
    EXPECT_EQ(states->states, std::vector<std::string>{"-500/null"}) << "answered at once";
    EXPECT_EQ(stepper.starts(), starts) << "the control keeps the foot";
    EXPECT_EQ(state(), "ControlPressure");

    // 100 is outside the range: the control gives up the foot, and the same request is then
    // carried out as an ordinary move, reported as under way.
    moveSteps(100);
    EXPECT_EQ(state(), "PositionPresserFoot");
    EXPECT_EQ(stepper.starts(), starts + 1);
    EXPECT_EQ(stepper.plans().back().steps, 100);
    EXPECT_EQ(states->states.back(), "null/100");
}

TEST_F(PresserFootPressure, AnArrivalInRangeWhileActiveHandsTheFootToTheControl)
{
    start();
    calibrated();
    active(true);
    period();
    moveSteps(100); // out of range: back to PositionPresserFoot, Active stays true
    ASSERT_EQ(state(), "PositionPresserFoot");
    finishMotion();
    EXPECT_EQ(state(), "PositionPresserFoot") << "100 is out of range";

    // Active is still true from before, so no new message is needed: reaching -400, inside the
    // range, is what starts the wait.
    moveSteps(-400);
    finishMotion();
    EXPECT_EQ(state(), "wait");
    EXPECT_EQ(states->states, (std::vector<std::string>{"null/100", "100/null", "null/-400", "-400/null"}))
        << "the arrival is still reported";

    // In wait a move goes straight to the stepper, and its reports are dropped.
    const int starts = stepper.starts();
    // No period is ticked here, so the chart is still waiting when the move starts and when it
    // ends. The four messages from before stay the last ones.
    moveSteps(-200);
    EXPECT_EQ(stepper.starts(), starts + 1);
    finishMotion();
    EXPECT_EQ(states->states.size(), 4U);
    EXPECT_EQ(state(), "wait");
}

} // namespace

namespace {

TEST_F(PresserFootPressure, AHeightWithoutAStepPositionIsRefusedAndTheFootStays)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    start();
    calibrated();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Not a number, the infinities and the heights whose step count does not fit: even 1e12 mm at
    // 39.5 steps per mm is about 4e13 steps, far beyond 32 bits. The expectations after the loop
    // hold for all six together.
    for (const double mm : {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 1e30, -1e30, 1e12}) {
        onPressure([mm] { PFPI::CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender().send(mm); });
    }
    EXPECT_EQ(stepper.starts(), 0);
    EXPECT_TRUE(states->states.empty());
    EXPECT_EQ(state(), "PositionPresserFoot");
    for (const char* error : {"CMsgPFPStepperMoveToPositionMm nan mm has no step position: no move",
                              "CMsgPFPStepperMoveToPositionMm -inf mm has no step position: no move",
                              "CMsgPFPStepperMoveToPositionMm 1000000000000.000000 mm has no step position"}) {
        EXPECT_NE(capture.text().find(error), std::string::npos) << error << "\n" << capture.text();
    }

    // A finite height beyond the travel is held at its end, as before; one within it is reached.
    onPressure([] { PFPI::CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender().send(1e6); });
    EXPECT_EQ(states->states, std::vector<std::string>{"null/1000"});
    finishMotion();
    onPressure([] { PFPI::CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender().send(12.5); });
    // Measured from the calibration position: (12.5 - 10.5) * 39.5 = 79 steps.
    EXPECT_EQ(states->states.back(), "null/79");
}

} // namespace
