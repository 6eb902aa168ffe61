// The emulated stepper as the machine's components drive it through the IO-point registry: moves
// of ramp strategies that turn its phase and move its position through the network, the report of
// a move before the call that started it returns, moves that end at a sensor's edge, step-table
// moves that follow the driver phase, and the motion time from timing profiles.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/CStepperOutputPoint.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/ramps/CStepWordList.h"
#include "io/IOPI/ramps/CStepperTimingProfile.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IExtendedStepper.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using pfetest::constant;
using pfetest::floatAttr;
using pfetest::node;
using pfetest::pointAttrs;
using pfetest::reference;
using pfetest::unsignedAttr;
using StrategyPtr = MMU::CRcPtr<IOPI::IStepperRampStrategy>;

const auto kFatal = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);

// A stepper "Motor" (point "stMotor") and a sensor "diBeyond" that is 1 while the position lies
// above the threshold.
std::string stepperNetwork(double reduction, double minValue, double maxValue, double threshold = 3.5,
                           double initial = 0.0)
{
    return node("Motor", "StepperOutputPoint",
                pointAttrs("stMotor", 0, 1000) + floatAttr("Reduction", reduction) + unsignedAttr("SynchStep", 0) +
                    floatAttr("InitialValue", initial) + floatAttr("MinValue", minValue) +
                    floatAttr("MaxValue", maxValue)) +
           node("Beyond", "AGreaterThanBComparsion", "", reference("AValue", "Motor") + constant("BValue", threshold)) +
           pfetest::digitalInput("Sensor", "diBeyond", "Beyond");
}

// The strategy "Move" of a document: with the current-table nodes (a table of 16 words, one per
// quarter step of the electrical cycle, set and selected) and the step divisor, then the nodes
// given.
StrategyPtr moveStrategy(const std::vector<std::string>& nodes, int divisor = 1, bool currentTables = true)
{
    using namespace ramptest;
    std::vector<std::string> all;
    if (currentTables) {
        all.push_back(ramptest::node("CStepperRampStrategySetCurrentTable", "Table",
                                     simple("TableIdx", "0") + list("Table", std::vector<std::int64_t>(16, 0x44))));
        all.push_back(ramptest::node("CStepperRampStrategyUseCurrentTable", "Use", simple("TableIdx", "0")));
    }
    all.push_back(ramptest::node("CStepperRampStrategyUseStepDivisor", "Divisor",
                                 simple("StepDivisor", std::to_string(divisor))));
    all.insert(all.end(), nodes.begin(), nodes.end());
    return strategyOf(document({group("CStepperRampStrategyRoot", "Move", all)}), "Move");
}

// What the end-of-move callback saw, and whether the call that started the move had returned.
class MotionReport : public IOPI::IInterruptCB, public IOPI::IStepper::IStepperMotionDoneCB {
public:
    explicit MotionReport(PFE::CExpression& motor) : m_motor(motor) {}
    void onInterrupt() override
    {
        ++calls;
        positionSeen = m_motor.getValue();
        calledBeforeReturn = !returned;
    }
    void onMotionDone(bool done, std::int32_t steps) override
    {
        ++calls;
        doneSeen = done;
        stepsAfterEdge = steps;
    }

    int calls = 0;
    bool returned = false;
    bool calledBeforeReturn = false;
    double positionSeen = 0.0;
    bool doneSeen = false;
    std::int32_t stepsAfterEdge = 99;

private:
    PFE::CExpression& m_motor;
};

class StepperOutputPoint : public pfetest::Network {
protected:
    void loadStepper(double reduction, double minValue = -100.0, double maxValue = 100.0, double threshold = 3.5)
    {
        ASSERT_TRUE(load(stepperNetwork(reduction, minValue, maxValue, threshold)));
        IOPI::IIOPoint* point = IOPI::IIOPointMGR::getInstance()->getIOPoint("stMotor");
        stepper = IOPI::IExtendedStepper::fromIOPoint(point);
        ASSERT_NE(stepper, nullptr);
        motor = dynamic_cast<PFE::CStepperOutputPoint*>(point);
        ASSERT_NE(motor, nullptr);
        sensor = IOPI::IDigitalInput::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("diBeyond"));
        ASSERT_NE(sensor, nullptr);
    }
    double position() { return at("Motor").getValue(); }
    std::int32_t sensorLevel()
    {
        std::int32_t level = -1;
        EXPECT_TRUE(sensor->read(level));
        return level;
    }
    // Prepares and starts a move of the strategy; the callback notes when the start returned.
    bool move(const StrategyPtr& strategy, std::int32_t steps, MotionReport& report)
    {
        stepper->setRampStrategy(strategy);
        EXPECT_TRUE(stepper->prepareMotion(steps, 100000));
        const bool started = stepper->startMotion(&report);
        report.returned = true;
        return started;
    }

    IOPI::IExtendedStepper* stepper = nullptr;
    PFE::CStepperOutputPoint* motor = nullptr;
    IOPI::IDigitalInput* sensor = nullptr;
};

TEST_F(StepperOutputPoint, StrategyMoveTurnsThePhaseMovesThePositionAndReportsBeforeReturning)
{
    loadStepper(0.25);
    MotionReport report(at("Motor"));
    // Full steps: 4 quarter steps each, and one unit is 16 x 0.25 = 4 quarter steps.
    const StrategyPtr eight = moveStrategy({ramptest::simpleRamp("Ramp", std::vector<std::int64_t>(8, 1000))});
    EXPECT_TRUE(move(eight, 8, report));
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.calledBeforeReturn);
    EXPECT_DOUBLE_EQ(report.positionSeen, 8.0) << "the whole move is made when it is reported";
    EXPECT_DOUBLE_EQ(position(), 8.0);
    EXPECT_EQ(motor->getPhase(), 0) << "32 quarter steps are two electrical cycles";
    EXPECT_EQ(sensorLevel(), 1) << "the network follows the position";

    // Backward, half steps: 5 steps of 2 quarter steps.
    MotionReport back(at("Motor"));
    const StrategyPtr halves = moveStrategy({ramptest::simpleRamp("Ramp", std::vector<std::int64_t>(5, 1000))}, 2);
    EXPECT_TRUE(move(halves, -5, back));
    EXPECT_DOUBLE_EQ(position(), 8.0 - 10.0 / 4.0);
    EXPECT_EQ(motor->getPhase(), 6) << "16 - 10 quarter steps";
    EXPECT_EQ(sensorLevel(), 1);
    EXPECT_EQ(back.calls, 1);
}

TEST_F(StepperOutputPoint, MoveWithoutCurrentTablesOrWithStepsLeftIsNotReportedButItsStepsAreMade)
{
    loadStepper(0.25);
    {
        SCOPED_TRACE("no strategy");
        EXPECT_FALSE(stepper->prepareMotion(8, 1000));
        MotionReport report(at("Motor"));
        EXPECT_FALSE(stepper->startMotion(&report));
        EXPECT_FALSE(stepper->moveUntilInput(IOPI::IStepper::kRisingEdge, sensor, &report));
        EXPECT_EQ(report.calls, 0);
    }
    const std::vector<std::int64_t> eightSteps(8, 1000);
    {
        SCOPED_TRACE("no current-table nodes");
        MotionReport report(at("Motor"));
        EXPECT_FALSE(move(moveStrategy({ramptest::simpleRamp("Ramp", eightSteps)}, 1, false), 8, report));
        EXPECT_EQ(report.calls, 0);
        EXPECT_DOUBLE_EQ(position(), 8.0) << "the steps are still applied";
    }
    {
        SCOPED_TRACE("steps left over");
        MotionReport report(at("Motor"));
        EXPECT_FALSE(move(moveStrategy({ramptest::simpleRamp("Ramp", eightSteps)}), 10, report));
        EXPECT_EQ(report.calls, 0);
        EXPECT_DOUBLE_EQ(position(), 16.0);
    }
    {
        SCOPED_TRACE("a step size the motor does not make");
        MotionReport report(at("Motor"));
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_FALSE(move(moveStrategy({ramptest::simpleRamp("Ramp", eightSteps)}, 8), 8, report));
        EXPECT_EQ(report.calls, 0);
        EXPECT_DOUBLE_EQ(position(), 16.0) << "no step is made";
        EXPECT_NE(capture.text().find("step divisor 8"), std::string::npos) << capture.text();
    }
    {
        SCOPED_TRACE("a move without steps");
        MotionReport report(at("Motor"));
        EXPECT_TRUE(move(moveStrategy({}), 0, report)) << "current tables set and selected";
        EXPECT_EQ(report.calls, 1);
        EXPECT_DOUBLE_EQ(position(), 16.0);
    }
}

TEST_F(StepperOutputPoint, PositionStopsAtTheEndsOfTheTravelWhileThePhaseTurnsOn)
{
    loadStepper(0.25, -2.0, 3.0);
    MotionReport report(at("Motor"));
    EXPECT_TRUE(move(moveStrategy({ramptest::simpleRamp("Ramp", std::vector<std::int64_t>(5, 1000))}, 2), 5, report));
    EXPECT_DOUBLE_EQ(position(), 2.5);
    EXPECT_EQ(motor->getPhase(), 10);
    EXPECT_TRUE(move(moveStrategy({ramptest::simpleRamp("Ramp", std::vector<std::int64_t>(3, 1000))}, 2), 3, report));
    EXPECT_DOUBLE_EQ(position(), 3.0) << "held at MaxValue";
    EXPECT_EQ(motor->getPhase(), 0);
    EXPECT_TRUE(move(moveStrategy({ramptest::simpleRamp("Ramp", std::vector<std::int64_t>(6, 1000))}), -6, report));
    EXPECT_DOUBLE_EQ(position(), -2.0) << "held at MinValue";
    EXPECT_EQ(motor->getPhase(), 8);
}

TEST_F(StepperOutputPoint, AMoveOfBillionsOfStepsHoldsAtTheTravelEnd)
{
    loadStepper(0.25, -2.0, 3.0);
    // The constant part runs as repetitions of one step: 2^31 - 1 full steps either way.
    const StrategyPtr run = moveStrategy({ramptest::calculatedRamp("Run", 100, 1000)});
    struct Case {
        std::int32_t steps;
        double position;
        int phase;
    };
    // 4 quarter steps a step: the phase turns by 4 x (2^31 - 1), that is -4 in the cycle of 16;
    // the one count without a negative moves backward as far as the largest.
    for (const Case c : {Case{INT32_MAX, 3.0, 12}, Case{INT32_MIN, -2.0, 0}}) {
        SCOPED_TRACE(c.steps);
        MotionReport report(at("Motor"));
        EXPECT_TRUE(move(run, c.steps, report));
        EXPECT_EQ(report.calls, 1);
        EXPECT_DOUBLE_EQ(position(), c.position);
        EXPECT_EQ(motor->getPhase(), c.phase);
    }
    EXPECT_EQ(sensorLevel(), 0);
}

TEST_F(StepperOutputPoint, FixedTablePositionSetsThePhaseInsteadOfAStep)
{
    loadStepper(0.25);
    using namespace ramptest;
    const StrategyPtr strategy =
        moveStrategy({ramptest::node("CStepperRampStrategyUseCurrentTableItemIndex", "Item", simple("ItemIdx", "5")),
                      simpleRamp("Ramp", {1000, 1000, 1000})});
    MotionReport report(at("Motor"));
    EXPECT_TRUE(move(strategy, 3, report));
    EXPECT_EQ(motor->getPhase(), 13) << "phase 5, then two full steps";
    EXPECT_DOUBLE_EQ(position(), 2.0) << "the first step only sets the phase";
}

TEST_F(StepperOutputPoint, MoveUntilInputDeceleratesFromTheEdgeAndCountsTheStepsAfterIt)
{
    loadStepper(0.25);
    const StrategyPtr ramp =
        moveStrategy({ramptest::simpleRamp("Ramp", {300, 200, 100, 100, 100, 100, 100, 100, 200, 300})});
    stepper->setRampStrategy(ramp);
    ASSERT_TRUE(stepper->prepareMotion(10, 100000));
    MotionReport report(at("Motor"));
    // The sensor rises with the 4th step (position 4); the deceleration from there is the last
    // two steps of the ramp.
    EXPECT_TRUE(stepper->moveUntilInput(IOPI::IStepper::kRisingEdge, sensor, &report));
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.doneSeen);
    EXPECT_EQ(report.stepsAfterEdge, -2) << "counted against the direction of travel";
    EXPECT_DOUBLE_EQ(position(), 6.0);
    EXPECT_EQ(motor->getPhase(), 8);

    // Backward, on the falling edge (the position drops to 3.5 and below with the 3rd step).
    ASSERT_TRUE(stepper->prepareMotion(-10, 100000));
    MotionReport back(at("Motor"));
    EXPECT_TRUE(stepper->moveUntilInput(IOPI::IStepper::kFallingEdge, sensor, &back));
    EXPECT_EQ(back.stepsAfterEdge, 2);
    EXPECT_DOUBLE_EQ(position(), 1.0);

    // A falling edge on an input that is 0 from the start never comes: the whole move is made.
    ASSERT_TRUE(stepper->prepareMotion(-10, 100000));
    MotionReport whole(at("Motor"));
    EXPECT_TRUE(stepper->moveUntilInput(IOPI::IStepper::kFallingEdge, sensor, &whole));
    EXPECT_EQ(whole.stepsAfterEdge, 0);
    EXPECT_DOUBLE_EQ(position(), -9.0);

    // A strategy that cannot make all the steps moves nothing.
    ASSERT_TRUE(stepper->prepareMotion(12, 100000));
    MotionReport refused(at("Motor"));
    EXPECT_FALSE(stepper->moveUntilInput(IOPI::IStepper::kRisingEdge, sensor, &refused));
    EXPECT_EQ(refused.calls, 0);
    EXPECT_DOUBLE_EQ(position(), -9.0);
}

TEST_F(StepperOutputPoint, StepTableMovesFollowTheDriverPhase)
{
    // One unit is 16 quarter steps: one electrical cycle.
    loadStepper(1.0, -1.0, 1.0, 0.4);
    MotionReport report(at("Motor"));
    const IOPI::CStepWordList none;
    struct Case {
        int phase;
        double position;
    };
    // 8 quarter steps ahead of the position's phase moves forward by 8, 9 ahead back by 7.
    for (const Case& c : {Case{8, 0.5}, Case{1, 0.0625}, Case{10, -0.375}}) {
        SCOPED_TRACE(c.phase);
        EXPECT_TRUE(
            stepper->runStepTable(&report, none, IOPI::IExtendedStepper::kFullStep, 0, true, 1, true, c.phase, 0, 0));
        EXPECT_DOUBLE_EQ(position(), c.position);
        EXPECT_EQ(motor->getPhase(), c.phase);
    }
    EXPECT_EQ(report.calls, 3);

    // Two half steps forward, twice; then one cycle beyond MaxValue falls back by a cycle.
    const IOPI::CStepWordList two(std::vector<std::uint32_t>{7, 7});
    EXPECT_TRUE(stepper->runStepTable(&report, two, IOPI::IExtendedStepper::kHalfStep, 0, true, 2, false, 0, 0, 0));
    EXPECT_DOUBLE_EQ(position(), -0.375 + 8.0 / 16.0);
    EXPECT_EQ(motor->getPhase(), 2);
    EXPECT_EQ(report.calls, 4);

    // Prepared half steps (the phase is even), ended by the sensor's rising edge (above 0.4).
    PARI::CNullableValue<std::uint32_t> result;
    EXPECT_EQ(motor->prepareSteps(result, 8, 0, true, 1).getValue(), 128u);
    EXPECT_TRUE(motor->setMotionDoneCB(&report));
    stepper->setStopInput(IOPI::IStepper::kRisingEdge, sensor);
    motor->runSteps();
    EXPECT_EQ(report.calls, 5);
    EXPECT_EQ(motor->getPhase(), 8) << "3 of the 4 half steps; no settling after the edge";
    EXPECT_DOUBLE_EQ(position(), 0.5);
    EXPECT_EQ(sensorLevel(), 1);
}

TEST_F(StepperOutputPoint, MotionTimeComesFromTheTimingProfiles)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    loadStepper(1.0);
    // Nanoseconds: 3 ms of acceleration and of deceleration in two steps each, 0.5 ms running.
    motor->setRampProfile(IOPI::CStepperTimingProfile(500000, IOPI::CStepWordList({2000000, 1000000}),
                                                      IOPI::CStepWordList({1000000, 2000000})));
    PARI::CNullableValue<std::uint32_t> time;
    motor->getMotionTime(time, 8, 1, 0, 0);
    EXPECT_EQ(time.getValue(), 6000u) << "4 half steps: both ramps";
    motor->getMotionTime(time, 9, 1, 0, 0);
    EXPECT_EQ(time.getValue(), 6000u) << "half steps are counted";
    motor->getMotionTime(time, 12, 1, 0, 0);
    EXPECT_EQ(time.getValue(), 7000u) << "beyond the table at the running speed";

    const std::vector<std::uint32_t> many(PFE::CStepperOutputPoint::kMaxProfileEntries, 1000000);
    motor->setRampProfile(IOPI::CStepperTimingProfile(500000, IOPI::CStepWordList(many), IOPI::CStepWordList()));
    EXPECT_EXIT(
        {
            std::vector<std::uint32_t> tooMany = many;
            tooMany.push_back(1000000);
            motor->setRampProfile(
                IOPI::CStepperTimingProfile(500000, IOPI::CStepWordList(tooMany), IOPI::CStepWordList()));
        },
        kFatal, "Assertion failed");
    EXPECT_EXIT(motor->getMotionTime(time, 8, 2, 0, 0), kFatal, "Assertion failed");
}

TEST_F(StepperOutputPoint, AReductionThatIsNotPositiveOrAnInvertedTravelIsRefused)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_FALSE(load(stepperNetwork(0.0, -1.0, 1.0)));
    EXPECT_NE(capture.text().find("Reduction must be above 0"), std::string::npos) << capture.text();
    EXPECT_FALSE(load(stepperNetwork(1.0, 1.0, -1.0)));
    EXPECT_NE(capture.text().find("MaxValue lies below MinValue"), std::string::npos) << capture.text();
}

} // namespace
