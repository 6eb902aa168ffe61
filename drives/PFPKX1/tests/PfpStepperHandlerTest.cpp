// The presser-foot stepper handler on a fake stepper "stPresserFoot" (its motions end when the
// test says so): the conversion between steps and millimetres with and without the calibration
// parameter, moves ignored before the calibration offset, clamped to the range, reported at
// their start and end, the calibration bound to the clearance window or not, a move sent while
// a calibration waits run after its script, the strategy message, and a configuration without
// its strategies.
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "drives/PFPKX1/CPFPStepperHandler.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "io/UHD/tests/UhdTestSupport.h"
#include "messaging/MSGI/CMsgValue.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PFPKX1::CPFPStepperHandler;
using Steps = PARI::CNullableValue<std::int32_t>;

std::string stepsText(const Steps& steps)
{
    return steps.isNull() ? "null" : std::to_string(steps.getValue());
}

// Keeps the handler's reports as "position/next".
class StepperReports : public CPFPStepperHandler::IOwner {
public:
    // The pairs read as follows: "null/200" is a move under way to 200, "200/null" is standing at
    // 200, and "null/null" is a position that is not known.
    void onStepperStateChanged(Steps position, Steps nextPosition) override
    {
        reports.push_back(stepsText(position) + "/" + stepsText(nextPosition));
    }
    std::vector<std::string> reports;
};

// Keeps the values of parameter 374 as announced: "none" without a value.
class StepperPositionAnnouncements : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    StepperPositionAnnouncements()
    {
        PARI::CMsgPARParameterChanged::registerReceiver(CPFPStepperHandler::kStepperPositionParameter, true, this);
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::VariantConstPtr value = message->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true);
        // The same test as in parameterNumber: a null value and a value that is not a scalar both
        // count as no value.
        const bool none = value.isNull() || !PARI::CVariant::isScalarType(value->getType());
        values.push_back(none ? "none" : std::to_string(value->getFloat()));
    }
    std::vector<std::string> values;
};

std::string handlerBody(const std::string& strategies)
{
    // These values carry the numbers of the tests below: moves are clamped to -900 and 1000, one
    // millimetre is 39.5 steps, and step 0 lies at 10.5 mm. A calibration offset is subtracted
    // from the position after calibration, here 0.
    return "<DeviceUnitRangeMin>-900</DeviceUnitRangeMin><DeviceUnitRangeMax>1000</DeviceUnitRangeMax>"
           "<CalibrationSteps>-1200</CalibrationSteps><ConversionFactor>39.5</ConversionFactor>"
           "<StepPositionAfterCalibration>0</StepPositionAfterCalibration>"
           "<CalibrationPosition>10.5</CalibrationPosition>"
           "<StepperRampStrategies v=\"CStepperRampStrategyRoot\"><StrategyName>PFP</StrategyName>" +
           strategies + "</StepperRampStrategies>";
}

std::string pfpStrategies()
{
    using namespace ramptest;
    // The handler cannot be configured without Default and Calibrate. Slow is there to be picked
    // by the strategy message.
    return children({simpleRamp("Default", {1000}), simpleRamp("Calibrate", {2000}), simpleRamp("Slow", {3000})});
}

class PfpStepperHandler : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        ramptest::registerStrategyClasses();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The fake is registered under the handler's stepper name before the handler is made. The
        // manager gets a plain pointer to a fixture member, so TearDown has to unregister it.
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPFPStepperHandler::kStepperName, &stepper);
        pressure = makeThread();
        onPressure([this] {
            // The announcements are listened to before the handler exists, so that none it makes
            // can be missed.
            announcements = std::make_unique<StepperPositionAnnouncements>();
            handler = std::make_unique<CPFPStepperHandler>(owner, pressure);
        });
    }
    void TearDown() override
    {
        onPressure([this] {
            // The handler goes first and on its own thread, while the listener, the fake stepper
            // and the IO point manager still exist.
            handler.reset();
            announcements.reset();
        });
        stepper.joinReporter();
        cmditest::Framework::TearDown();
        IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(CPFPStepperHandler::kStepperName);
        IOPI::IIOPointMGR::deleteInstance();
    }
    void onPressure(std::function<void()> function)
    {
        // Runs the function on the pressure thread and then drains that thread, so that messages
        // the function caused are handled before the test looks at the results. The ASSERT macros
        // need a void function, which is why callers bring results out through captured
        // references.
        ASSERT_TRUE(runOn(pressure, std::move(function)));
        ASSERT_TRUE(drain(pressure, 8));
    }
    bool configure(const std::string& strategies = pfpStrategies())
    {
        const std::string text = std::string("<root><") + CPFPStepperHandler::kClassName + ">" +
                                 handlerBody(strategies) + "</" + CPFPStepperHandler::kClassName + "></root>";
        // Stays false when the lambda does not run, so a failure there cannot pass for a usable
        // configuration.
        bool configured = false;
        onPressure([&] {
            EXPECT_TRUE(cmditest::readScriptForm(*handler, text));
            configured = handler->configure();
        });
        return configured;
    }
    void calibrationOffset(double offset)
    {
        // Sends the value message by which the handler learns its offset, so a test can calibrate
        // without running a script.
        onPressure([&] { MSGI::CMsgValue::CMsgValueSender().send(CPFPStepperHandler::kCalibrationOffset, offset); });
    }
    void moveSteps(std::int32_t steps)
    {
        onPressure([&] { handler->moveToPositionSteps(steps); });
    }
    void finishMotion()
    {
        // The fake's motion lasts until this call. Draining afterwards lets the handler report the
        // end and start the next queued command.
        ASSERT_TRUE(stepper.finish());
        ASSERT_TRUE(drain(pressure, 8));
    }
    void announce(std::uint16_t id, float value)
    {
        onPressure([&] {
            // The value goes into the temporary layer over a default of 0, because the temporary
            // layer is where parameter values are read first.
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(0.0F))));
            parameter->setTempValue(value);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    int commands()
    {
        // Starts at -1 so that a run that failed is not mistaken for an empty queue.
        int count = -1;
        onPressure([&] { count = handler->getRunner().getCmdCount(); });
        return count;
    }
    std::vector<std::int32_t> plannedSteps() const
    {
        // The plans hold signed distances, not target positions: going from 200 back to 0 is
        // listed as -200.
        std::vector<std::int32_t> steps;
        for (const auto& plan : stepper.plans()) {
            steps.push_back(plan.steps);
        }
        return steps;
    }

    // Declared first and so destroyed last: traces are captured over the lifetime of all the other
    // members.
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    uhdtest::FakeStepper stepper;
    StepperReports owner;
    FwThread* pressure = nullptr;
    std::unique_ptr<StepperPositionAnnouncements> announcements;
    std::unique_ptr<CPFPStepperHandler> handler;
};

TEST_F(PfpStepperHandler, ConvertsStepsAndMillimetresAroundTheCalibrationPosition)
{
    ASSERT_TRUE(configure());
    EXPECT_EQ(owner.reports, std::vector<std::string>{"null/null"}) << "configured: position unknown";
    struct Case {
        double mm;
        std::int32_t steps;
    };
    // The distance from 10.5 mm is multiplied by 39.5 and truncated towards zero. 10.49 mm gives
    // -0.395 and so 0, and 8.0 mm gives -98.75 and so -98, where rounding down would give -99.
    for (const Case c : {Case{12.5, 79}, Case{10.49, 0}, Case{10.5, 0}, Case{8.0, -98}}) {
        SCOPED_TRACE(c.mm);
        onPressure([&] { EXPECT_EQ(handler->mmToSteps(c.mm), c.steps); });
    }
    onPressure([&] { EXPECT_DOUBLE_EQ(handler->stepsToMm(79), 12.5); });

    // The parameter moves the reference the opposite way: 2 × 10.5 - 9.5 = 11.5. A height of 12.5
    // mm is then only 1 mm above it, which is 39.5 steps, truncated to 39.
    announce(CPFPStepperHandler::kCalibrationPositionParameter, 9.5F);
    onPressure([&] {
        EXPECT_DOUBLE_EQ(handler->getCalibrationPositionMm(), 11.5) << "mirrored about 10.5";
        EXPECT_EQ(handler->mmToSteps(12.5), 39);
    });
}

TEST_F(PfpStepperHandler, AHeightOrOffsetWithoutAStepPositionIsRefused)
{
    ASSERT_TRUE(configure());
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    onPressure([&] {
        // 1e12 is an ordinary finite height, but times 39.5 it is far beyond 32 bits, so testing
        // for finite values alone would not be enough.
        for (const double mm : {kNaN, kInf, -kInf, 1e30, -1e30, 1e12}) {
            SCOPED_TRACE(mm);
            EXPECT_FALSE(handler->mmToSteps(mm).has_value());
        }
        // The last heights whose steps fit 32 bits, from 10.5 mm at 39.5 steps a mm.
        EXPECT_EQ(handler->mmToSteps(10.5 + 2147483647.9 / 39.5), INT32_MAX);
        // The limit applies to the truncated steps: -2147483648.9 becomes -2147483648 and still
        // fits, whereas 2147483648.1 in the next line becomes 2147483648, one too many.
        EXPECT_EQ(handler->mmToSteps(10.5 - 2147483648.9 / 39.5), INT32_MIN);
        EXPECT_FALSE(handler->mmToSteps(10.5 + 2147483648.1 / 39.5).has_value());
    });

    // Offsets that are no step position leave the stepper uncalibrated.
    for (const double offset : {kNaN, kInf, -kInf, 1e30, -2147483648.0}) {
        // The last offset looks harmless but is subtracted: 0 + 2147483648 is one above the
        // largest position.
        calibrationOffset(offset);
    }
    onPressure([&] { EXPECT_FALSE(handler->isCalibrated()); });
    EXPECT_NE(capture.text().find("CMsgValue v_PFPCalibrationOffset nan refused: no step position"), std::string::npos)
        << capture.text();
    // The same amount with the other sign is accepted, which shows that the resulting position is
    // checked and not the offset by itself.
    calibrationOffset(2147483648.0);
    onPressure([&] {
        EXPECT_TRUE(handler->isCalibrated());
        EXPECT_EQ(handler->getCurrentPosition(), INT32_MIN) << "0 - 2147483648 still fits";
    });
    // A refused offset does not undo an earlier calibration: the handler keeps the position it
    // had.
    calibrationOffset(-1e30);
    onPressure([&] { EXPECT_EQ(handler->getCurrentPosition(), INT32_MIN) << "kept"; });

    // Brings the position back to 0, so that the moves below are refused for their height and not
    // for a missing calibration.
    calibrationOffset(0);
    owner.reports.clear();
    onPressure([&] { handler->moveToPositionMm(kNaN); });
    onPressure([&] { handler->moveToPositionMm(-kInf); });
    EXPECT_TRUE(owner.reports.empty());
    EXPECT_EQ(commands(), 0);
    EXPECT_NE(capture.text().find("move to nan mm refused: it has no step position"), std::string::npos);
    // A valid height still works after the refusals: its start is reported at once, with 79 as the
    // target.
    onPressure([&] { handler->moveToPositionMm(12.5); });
    EXPECT_EQ(owner.reports, std::vector<std::string>{"null/79"});
}

TEST_F(PfpStepperHandler, IgnoresMovesUntilTheCalibrationOffsetArrives)
{
    ASSERT_TRUE(configure());
    // Drops the "null/null" that configuring reported, so that an empty list means the move was
    // ignored.
    owner.reports.clear();
    moveSteps(200);
    EXPECT_TRUE(owner.reports.empty());
    EXPECT_EQ(commands(), 0);

    // The fraction is cut off before subtracting, so the position becomes 0 - 12 = -12.
    calibrationOffset(12.9);
    onPressure([&] {
        EXPECT_TRUE(handler->isCalibrated());
        EXPECT_EQ(handler->getCurrentPosition(), -12) << "0 - trunc(12.9)";
    });
    moveSteps(-12);
    EXPECT_EQ(owner.reports, std::vector<std::string>{"-12/null"}) << "there already: reported, nothing queued";
    EXPECT_EQ(commands(), 0);
}

TEST_F(PfpStepperHandler, ReportsTheStartAndTheEndOfEachMove)
{
    ASSERT_TRUE(configure());
    calibrationOffset(0);
    owner.reports.clear();
    moveSteps(200);
    EXPECT_EQ(owner.reports, std::vector<std::string>{"null/200"});
    // Parameter 374 loses its value as the move starts, so that nobody reads the old height while
    // the foot is moving.
    EXPECT_EQ(announcements->values, std::vector<std::string>{"none"});
    double mm = 0;
    onPressure([&] { EXPECT_FALSE(handler->getPositionMm(mm)) << "a move is pending"; });
    EXPECT_EQ(plannedSteps(), std::vector<std::int32_t>{200});
    EXPECT_EQ(stepper.strategy()->getStrategyName(), "Default");

    finishMotion();
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"null/200", "200/null"}));
    ASSERT_EQ(announcements->values.size(), 2U);
    // The announced height is a float printed with six decimals, hence the wider tolerance than
    // for the double read from the handler below.
    EXPECT_NEAR(std::stod(announcements->values[1]), 10.5 + 200 / 39.5, 1e-4);
    onPressure([&] {
        EXPECT_TRUE(handler->getPositionMm(mm));
        std::int32_t steps = 0;
        EXPECT_TRUE(handler->getPositionSteps(steps));
        EXPECT_EQ(steps, 200);
    });
    EXPECT_NEAR(mm, 10.5 + 200 / 39.5, 1e-9);

    // Out of range: clamped with a Warning, and the move goes on.
    owner.reports.clear();
    // From 200 the foot is sent to 5000, and the report already names the clamped target 1000.
    moveSteps(5000);
    EXPECT_EQ(owner.reports, std::vector<std::string>{"null/1000"});
    EXPECT_NE(capture.text().find("aPositionHS > myDeviceUnitRangeMax"), std::string::npos);
    // The first clamped move has to end before the second can start. Its end is reported as well,
    // which is why the next check looks at the last report only.
    finishMotion();
    moveSteps(-5000);
    EXPECT_EQ(owner.reports.back(), "null/-900");
    EXPECT_NE(capture.text().find("aPositionHS < myDeviceUnitRangeMin"), std::string::npos);
}

TEST_F(PfpStepperHandler, TheStrategyMessagePicksTheMoveStrategyOrFallsBackToDefault)
{
    ASSERT_TRUE(configure());
    calibrationOffset(0);
    struct Case {
        const char* asked;
        const char* used;
    };
    // The target grows by 100 for each case, because a move to the position already reached queues
    // nothing and would leave the fake with the previous strategy.
    std::int32_t target = 100;
    for (const Case c : {Case{"Slow", "Slow"}, Case{"Unknown", "Default"}}) {
        SCOPED_TRACE(c.asked);
        // When the second case begins, Slow is still in force. An unknown name therefore falls
        // back to Default and does not keep the last choice.
        onPressure([&] { PFPI::CMsgPFPStepperStrategy::CMsgPFPStepperStrategySender().send(std::string(c.asked)); });
        moveSteps(target);
        EXPECT_EQ(stepper.strategy()->getStrategyName(), c.used);
        finishMotion();
        target += 100;
    }
}

TEST_F(PfpStepperHandler, CalibratesAtOnceOrInTheClearanceWindow)
{
    ASSERT_TRUE(configure());
    // Without the immediate flag the calibration is queued but starts no motion until the window
    // message for PFP_Clearance arrives.
    onPressure([&] { handler->calibrate(false); });
    EXPECT_EQ(commands(), 1);
    EXPECT_EQ(stepper.starts(), 0) << "waits for PFP_Clearance";
    onPressure([] {
        UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send("PFP_Clearance", true, 1, 50000);
    });
    EXPECT_EQ(stepper.starts(), 1);
    EXPECT_EQ(stepper.strategy()->getStrategyName(), "Calibrate");

    // The approach has started, but a motion alone does not tell where step 0 is.
    onPressure([&] { EXPECT_FALSE(handler->isCalibrated()) << "only the script's offset calibrates"; });

    // A fresh handler calibrating at once: no window needed.
    onPressure([&] { handler = std::make_unique<CPFPStepperHandler>(owner, pressure); });
    // The new handler has no configuration of its own yet. The fake stepper is the same one, so
    // its count of starts goes on from 1 to 2.
    ASSERT_TRUE(configure());
    onPressure([&] { handler->calibrate(true); });
    EXPECT_EQ(stepper.starts(), 2);
    EXPECT_EQ(stepper.strategy()->getStrategyName(), "Calibrate");
}

TEST_F(PfpStepperHandler, AMoveSentAfterACalibrationRunsAfterItsScriptAndEndsAtItsTarget)
{
    // The factory calibration script: it reports the offset 0 at the calibration position.
    fsatest::MachineFilesRoot files("kvd-pfp");
    // The calibration takes its script from this archive, so it is copied into the test's own
    // machine files before anything is queued.
    std::filesystem::copy_file(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "startupscripts.zip",
                               files.path() / "V" / "startupscripts.zip");
    PLA::CZIPFileHandler archives;
    cmdvartest::registerVariableCommands();
    ASSERT_TRUE(configure());
    calibrationOffset(0);
    moveSteps(200);
    ASSERT_TRUE(stepper.isMoving());
    // Calibrating at once while the move runs, then a move to 300.
    onPressure([&] { handler->calibrate(true); });
    // The queue now holds the running move, the calibration and the move to 300, and they must run
    // in that order.
    moveSteps(300);

    // Ends the move to 200, and the calibration starts its approach from there: 0 - 200 = -200
    // steps.
    finishMotion();
    EXPECT_EQ(plannedSteps(), (std::vector<std::int32_t>{200, -200})) << "the approach to the calibration position";
    EXPECT_EQ(stepper.strategy()->getStrategyName(), "Calibrate");
    finishMotion();
    // The script runs, and the move follows it.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return commands() < 2; }));
    // The calibration and the last move make two commands, so a count below 2 means that the
    // calibration has left the queue. Only then is the thread drained and the next plan looked at.
    ASSERT_TRUE(drain(pressure, 8));
    // The last distance is 300 and not 100: it is counted from position 0, which the script's
    // offset set, and not from the earlier 200.
    EXPECT_EQ(plannedSteps(), (std::vector<std::int32_t>{200, -200, 300}));
    ASSERT_TRUE(stepper.isMoving());
    EXPECT_EQ(stepper.strategy()->getStrategyName(), "Default");
    finishMotion();
    EXPECT_EQ(commands(), 0);
    std::int32_t steps = 0;
    onPressure([&] {
        EXPECT_TRUE(handler->isCalibrated());
        EXPECT_TRUE(handler->getPositionSteps(steps));
    });
    EXPECT_EQ(steps, 300);
    // The chain ends with the foot standing at the target of the move that was sent last.
    EXPECT_EQ(owner.reports.back(), "300/null");
}

TEST_F(PfpStepperHandler, WithoutItsStrategiesRefusesMovesAndCalibrations)
{
    // A strategy is present but neither of the two required names, so configuring answers false.
    EXPECT_FALSE(configure(ramptest::children({ramptest::simpleRamp("Other", {1000})})));
    EXPECT_NE(capture.text().find("the strategy Default or Calibrate is missing"), std::string::npos);
    onPressure([&] { handler->calibrate(true); });
    // The offset is sent on purpose: without it the move would be ignored as uncalibrated, and the
    // test would not show that the missing strategies refuse it.
    calibrationOffset(0);
    moveSteps(100);
    EXPECT_EQ(commands(), 0);
    EXPECT_EQ(stepper.starts(), 0);
    EXPECT_NE(capture.text().find("move to 100 refused"), std::string::npos) << capture.text();
    // Not even the "null/null" of a successful configuration was reported.
    EXPECT_TRUE(owner.reports.empty());
}

} // namespace
